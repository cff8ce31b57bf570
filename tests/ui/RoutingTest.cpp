// Which element a finger reaches, and the events it gets.
#include <functional>

#include "UiFixture.h"

namespace orv::test {
namespace {

using UiRoutingTest = UiFixture;

// The middle of a 1280 x 720 screen, where elements at position (0, 0) with centred anchors lie.
// The pixel positions in these tests rely on that screen size and a canvas scale of 1.
const vec2 centre{640, 360};

TEST_F(UiRoutingTest, TopmostElementTakesTheTouch) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        const char* expected;  // nullptr: the touch reaches no element
    };
    // Each row changes one thing in the same scene, and the expected name is the next element down
    // that still takes touches. The canvas group sits on Front but also lets touches through its
    // child, so Back gets them, not Child.
    const Case cases[] = {
        {"children over parents, later siblings over earlier ones", [](Scene&) {}, "Child"},
        {"no raycast target", [](Scene& s) { s.find("Child")->get<Image>()->raycastTarget = false; }, "Front"},
        {"inactive", [](Scene& s) { s.find("Child")->setActive(false); }, "Front"},
        {"graphic disabled", [](Scene& s) { s.find("Child")->get<Image>()->setEnabled(false); }, "Front"},
        {"fully transparent still takes touches", [](Scene& s) { s.find("Child")->get<Image>()->color.w = 0; }, "Child"},
        {"canvas group not blocking", [](Scene& s) { s.find("Front")->add<CanvasGroup>()->blocksRaycasts = false; }, "Back"},
        {"higher canvas though made first", [](Scene& s) { s.find("Overlay")->get<Canvas>()->sortingOrder = 5; }, "Cover"},
        {"nothing there",
         [](Scene& s) {
             // Child goes inactive with its parent Front. The Main canvas stays active, which
             // shows that a canvas with no active graphic takes no touch itself.
             for (const char* n : {"Overlay", "Back", "Front"}) s.find(n)->setActive(false);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // A fresh scene per row keeps one change from leaking into the next. The fixture's scene
        // pointer must be fetched again, because canvas() and image() build into it.
        world->emptyScene();
        scene = world->scene();
        SceneObject* overlay = canvas("Overlay", -1);  // created first, drawn below unless its order rises
        image("Cover", overlay, {0, 0}, {2000, 2000});
        SceneObject* root = canvas("Main", 0);
        image("Back", root, {0, 0}, {2000, 2000});
        Image* front = image("Front", root, {0, 0}, {200, 200});
        image("Child", &front->object(), {0, 0}, {50, 50});
        std::vector<std::string> log;
        for (const char* n : {"Cover", "Back", "Front", "Child"}) recordEvents(scene->find(n), log);
        c.change(*scene);

        // The direct query and the delivered event are checked against the same name, so the two
        // ways of finding the target can't drift apart.
        SceneObject* under = ui->elementUnder(centre);
        EXPECT_EQ(under ? under->name() : "none", c.expected ? c.expected : "none") << c.what;
        down(1, centre);
        // The press also logs an enter, so only the downs are kept. Comparing the whole list
        // proves that one element alone got the press and nothing beneath it did.
        std::vector<std::string> downs, expected;
        for (auto& e : log)
            if (e.ends_with(".down")) downs.push_back(e);
        if (c.expected) expected = {std::string(c.expected) + ".down"};
        EXPECT_EQ(downs, expected) << c.what;
        // Asked while the finger is still down; the lift comes after.
        EXPECT_EQ(ui->isPointerOverUI(1), c.expected != nullptr) << c.what;
        up(1, centre);
    }
}

TEST_F(UiRoutingTest, ClickCallsTheBoundOperationByName) {
    UiProbe* p = probe();
    SceneObject* root = canvas();
    Image* img = image("Play", root, {0, 0}, {200, 80});
    auto* button = img->object().add<Button>();
    // The same click goes to a binding, found by operation name, and to a C++ listener, so the two
    // counts must move together.
    button->onClick.bindings.push_back(bindingTo(&p->object(), "Hit"));
    int cppClicks = 0;
    button->onClick.addListener([&] { ++cppClicks; });
    image("Label", &img->object(), {0, 0}, {100, 20});  // a label on the button bubbles up to it

    tap(centre);
    EXPECT_EQ(p->calls, std::vector<std::string>{"Hit"});
    EXPECT_EQ(cppClicks, 1);

    // Down on the button, up elsewhere: no click. Down elsewhere, up on it: none either.
    down(1, centre);
    moveTo(1, {10, 10});
    up(1, {10, 10});
    down(2, {10, 10});
    up(2, centre);
    // Neither half press counted, so the total is still the one from the first tap.
    EXPECT_EQ(p->calls.size(), 1u);

    // Sliding off and back on before lifting still clicks, as on a phone.
    down(1, centre);
    moveTo(1, {10, 10});
    // x = 690 is inside the button's 540 to 740 but at the end of the label's 590 to 690. The
    // finger went down on the label and lifts on the button itself, and the click still has to
    // arrive.
    moveTo(1, centre + vec2(50, 0));
    up(1, centre + vec2(50, 0));
    EXPECT_EQ(p->calls.size(), 2u);

    button->interactable = false;
    tap(centre);
    EXPECT_EQ(p->calls.size(), 2u) << "a button that is not interactable does nothing";
    // Two clicks so far, from the tap and the slide; the disabled tap adds none here either.
    EXPECT_EQ(cppClicks, 2);
}

TEST_F(UiRoutingTest, EventsComeInOrderForTapsDragsAndTheMouse) {
    SceneObject* root = canvas();
    SceneObject* a = &image("A", root, {-200, 0}, {100, 100})->object();
    SceneObject* b = &image("B", root, {200, 0}, {100, 100})->object();
    std::vector<std::string> log;
    recordEvents(a, log);
    recordEvents(b, log);
    // A covers x 390 to 490 and B 790 to 890, so between touches neither.
    const vec2 onA{440, 360}, onB{840, 360}, between{640, 360};

    tap(onA);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));

    log.clear();
    down(1, onA);
    moveTo(1, onB);  // the finger drags across: A is left, B entered, A keeps the press
    up(1, onB);
    // A gets the up although the finger is over B, because the release belongs to the element that
    // was pressed. No click follows, as press and release are on different elements. B gets only
    // enter and exit.
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));

    log.clear();
    world->input.beginFrame();
    world->input.touchBegin(3, onB);  // down and up within one frame
    world->input.touchEnd(3, onB);
    world->step(dt);
    // Both events must be handled in order within one step; looking only at where the fingers
    // stand at the end of the frame would miss the tap.
    EXPECT_EQ(log, (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));

    // The mouse hovers without a button; its clicks (finger 1000) keep the hover.
    log.clear();
    hover(onA);
    hover(onA + vec2(5, 0));
    tap(onA + vec2(5, 0), UIService::mouseFinger);
    hover(between);
    // The list equals a finger's tap, but the enter comes from the first hover and the exit only
    // from moving away. The 5 pixel move within A logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(UiRoutingTest, TwoFingersPressTwoButtonsAtOnce) {
    UiProbe* p = probe();
    SceneObject* root = canvas();
    auto button = [&](const char* name, vec2 at, const char* op) {
        Image* img = image(name, root, at, {100, 100});
        auto* b = img->object().add<Button>();
        b->onClick.bindings.push_back(bindingTo(&p->object(), op));
        return b;
    };
    Button* crouch = button("Crouch", {-200, 0}, "Hit");
    Button* fire = button("Fire", {200, 0}, "Count");
    // Replaces the null argument from bindingTo(), and the int operation receives it as 7.
    fire->onClick.bindings.back().arg = 7;
    const vec2 onCrouch{440, 360}, onFire{840, 360};

    // Written out because calling down() twice would step the world between the touches, and both
    // should begin in the same frame.
    world->input.beginFrame();
    world->input.touchBegin(1, onCrouch);
    world->input.touchBegin(2, onFire);
    world->step(dt);
    EXPECT_TRUE(crouch->isPressed());
    EXPECT_TRUE(fire->isPressed());
    EXPECT_EQ(ui->pressedElement(1), &crouch->object());
    EXPECT_EQ(ui->pressedElement(2), &fire->object());
    EXPECT_EQ(crouch->object().get<Image>()->drawColor(), crouch->pressedColor) << "a held button shows it";

    up(1, onCrouch);
    EXPECT_EQ(p->calls, std::vector<std::string>{"Hit"});
    EXPECT_FALSE(crouch->isPressed());
    EXPECT_TRUE(fire->isPressed()) << "the other finger still holds its button";
    EXPECT_EQ(crouch->object().get<Image>()->drawColor(), crouch->normalColor);

    up(2, onFire);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Hit", "Count 7"})) << "the binding's own argument";
    EXPECT_EQ(ui->pressedElement(2), &fire->object()) << "readable in the frame the finger lifts";
    // The pressed element outlives the lift by one frame, so code running in that step can still
    // ask what was released. This step clears it.
    frame();
    EXPECT_EQ(ui->pressedElement(2), nullptr);
}

TEST_F(UiRoutingTest, LookAreaCanTellTouchesThatStartedOnAControl) {
    SceneObject* root = canvas();
    // The look area: an invisible touch surface over the right half, with a button on it.
    SceneObject* look = element("LookArea", root, {0, 0}, {0, 0}, {0.5f, 0}, {1, 1});
    look->add<Image>()->color = {0, 0, 0, 0};
    int lookDowns = 0;
    look->add<EventTrigger>()->onPointerDown.addListener([&](const PointerEvent& e) {
        ++lookDowns;
        // Also guards the last part of the test: finger 5 on the left half would fail here if it
        // reached the look area.
        EXPECT_EQ(e.fingerId, 4);
    });
    Image* hide = image("Hide", root, {400, -200}, {120, 120});
    hide->object().add<Button>()->interactable = false;
    const vec2 onHide{1040, 160}, onLook{900, 500}, onLeft{200, 300};

    down(4, onLook);
    EXPECT_EQ(ui->pressedElement(4), look);
    EXPECT_EQ(lookDowns, 1);
    up(4, onLook);
    down(4, onHide);
    EXPECT_EQ(ui->pressedElement(4), &hide->object()) << "a control that is not interactable still takes its touches";
    // Still 1: the disabled button keeps the touch instead of letting it fall through. Look code
    // can therefore compare pressedElement() with its own object to tell its touches from a
    // control's.
    EXPECT_EQ(lookDowns, 1);
    EXPECT_EQ(hide->drawColor(), hide->object().get<Button>()->disabledColor);
    up(4, onHide);
    down(5, onLeft);
    EXPECT_FALSE(ui->isPointerOverUI(5));
    EXPECT_EQ(ui->pressedElement(5), nullptr);
    EXPECT_FALSE(ui->isPointerOverUI(42)) << "an unknown finger";
}

TEST_F(UiRoutingTest, FingerLostWithoutAnEndLetsGoWithoutAClick) {
    SceneObject* root = canvas();
    std::vector<std::string> log;
    recordEvents(&image("A", root, {0, 0}, {100, 100})->object(), log);
    down(1, centre);
    // Drops the finger with no end event, so the next step has to notice that it is gone. A still
    // gets up and exit, which keeps it from staying pressed, but no click, since the user never
    // lifted on it.
    world->input.clear();  // e.g. the window lost focus
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.up", "A.exit"}));
}

}  // namespace
}  // namespace orv::test
