// Any bytes as a settings file: the reader keeps what reads and drops the rest,
// and what it kept comes back identical through the file's own format.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/settings/SettingsStore.h"

namespace {

bool sameValues(const orv::SettingsStore::Values& a, const orv::SettingsStore::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        // Bitwise: 0.0 and -0.0 are different settings.
        if (std::visit([&](auto v) { return std::memcmp(&v, &std::get<decltype(v)>(j->second), sizeof v); },
                       i->second) != 0)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > orv::SettingsStore::maxFileSize) return 0;
    const auto first = orv::SettingsStore::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = orv::SettingsStore::format(first.values);
    const auto again = orv::SettingsStore::parse(text);
    if (!again.clean() || !sameValues(first.values, again.values) || orv::SettingsStore::format(again.values) != text)
        __builtin_trap();
    return 0;
}
