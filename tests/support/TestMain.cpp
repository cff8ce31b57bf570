/*
 * Starts GoogleTest and quiets the engine's log before the tests run.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    orv::setLogQuiet(true);
    return RUN_ALL_TESTS();
}
