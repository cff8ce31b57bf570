#pragma once
// The shipped "Menu" scene in a world with every service, settings in memory.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/MainMenu.h"
#include "support/TestWorld.h"

namespace orv::test {

class MenuScene : public testing::Test {
protected:
    // Loads the menu once the store holds what the test wrote before. The
    // brightness counts as calibrated unless the test says otherwise: the
    // first start's calibration page covers the whole menu.
    void load(vec2 screen = {1280, 720}) {
        world->input.setScreenSize(screen);
        if (!store().has("Gamma") && !firstStart) store().writeFloat("Gamma", 1.0f);
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Menu", &errors)) << (errors.empty() ? "" : errors[0]);
        menu = world->scene()->findComponent<MainMenu>();
        ASSERT_NE(menu, nullptr);
        run(*world, 1);
    }
    SettingsStore& store() { return world->settings(); }
    SceneObject* find(const std::string& name) { return world->scene()->findIncludingInactive(name); }

    std::unique_ptr<World> world = makeWorld(true);
    MainMenu* menu = nullptr;
    bool firstStart = false;  // leave the brightness uncalibrated
};

}  // namespace orv::test
