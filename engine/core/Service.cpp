/*
 * Keeps one process-wide list of service descriptions, sorted again by `order` at each addition,
 * with equal orders staying in registration sequence.
 */
#include "engine/core/Service.h"

#include <algorithm>

namespace orv {

std::vector<ServiceInfo>& ServiceRegistry::all() {
    static auto* list = new std::vector<ServiceInfo>;
    return *list;
}

bool ServiceRegistry::add(ServiceInfo info) {
    auto& list = all();
    list.push_back(std::move(info));
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return true;
}

}  // namespace orv
