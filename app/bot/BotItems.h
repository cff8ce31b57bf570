/*
 * Ties three names of one item together in a fixed table, so that code can go from a tag to a
 * label, or from a shown hand slot back to a tag. The table is built at compile time and looked
 * through from the top, which is quick enough for its few dozen rows.
 */
#pragma once
// What the bot knows of the items it carries: the pick-up tag a loose item
// bears, the PickRay hand slot that shows while it is held, and the name the
// game's label gives it (docs/items.md).
#include <string_view>

namespace orv::bot {

// The pointers refer to string literals, so a row owns nothing and can be copied freely.
struct ItemInfo {
    const char* tag;
    // Must match the member's spelling exactly: heldTag compares it as text, so a slip here
    // compiles and the held item goes unrecognised.
    const char* slot;  // the PickRay field
    const char* label;
};

// Tags and slots are unique, but labels repeat (two cogwheels, three shotgun parts), so a label
// cannot serve as a key. Case counts too: Shotgun2 and Vas3 begin with a capital.
inline constexpr ItemInfo itemTable[] = {
    {"armborst", "H_CR", "Crossbow"},
    {"avbitare", "H_CP", "Cutting pliers"},
    {"battery", "H_BA", "Battery"},
    {"gascan", "H_GAS", "Gasoline can"},
    {"birdseed", "H_BS", "Bird seed"},
    {"book", "H_BO", "Book"},
    {"brunnsvevpickup", "H_WH", "Winch handle"},
    {"carbattery", "H_CB", "Car battery"},
    {"carkey", "H_CK", "Car key"},
    {"chaincutter", "H_CC", "Chain cutter"},
    {"dpadlockCode", "H_CO", "Padlock code"},
    {"baton", "H_BATON", "Electric baton"},
    {"eckey", "H_EK", "Cabinet key"},
    {"hammer", "H_HA", "Hammer"},
    {"hanglockkey", "H_PK", "Padlock key"},
    {"exitkey", "H_MK", "Master key"},
    {"kugg1", "H_CW1", "Cogwheel"},
    {"kugg2", "H_CW2", "Cogwheel"},
    {"meat", "H_MEAT", "Meat"},
    {"melon", "H_ME", "Watermelon"},
    {"pepperspray", "H_SPRAY", "Pepper spray"},
    {"plankawalk", "H_PL", "Plank"},
    {"playhousekey", "H_PLAYK", "Playhouse key"},
    {"remotecontrol", "H_RC", "Remote Control"},
    {"data", "H_DATA", "Robot data container"},
    {"rustypadlockkey", "H_RPK", "Rusty padlock key"},
    {"safekey", "H_SK", "Safe key"},
    {"screwdriver", "H_SD", "Screwdriver"},
    {"shotgun", "H_SG", "Single barrel shotgun"},
    {"Shotgun2", "H_DSH", "Double barrel shotgun"},
    {"shotgunp1", "H_PS1", "Shotgun part"},
    {"shotgunp2", "H_PS2", "Shotgun part"},
    {"shotgunp3", "H_PS3", "Shotgun part"},
    {"sparkplug", "H_SP", "Spark plug"},
    {"specialkey", "H_SPK", "Special key"},
    {"spiderkey", "H_SPIDERK", "Spider key"},
    {"tb1", "H_PP1", "Piece of painting"},
    {"tb2", "H_PP2", "Piece of painting"},
    {"tb3", "H_PP3", "Piece of painting"},
    {"tb4", "H_PP4", "Piece of painting"},
    {"teddy", "H_TE", "Velmira's teddy"},
    {"message", "H_TM", "Victim's message"},
    {"topplock", "H_EP", "Engine part"},
    {"weaponkey", "H_WK", "Weapon key"},
    {"vas", "H_VAS", "Orvella's vase"},
    {"vas2", "H_VAS2", "Vase"},
    {"Vas3", "H_VAS3", "Grandpa's vase"},
    {"wheelcrank", "H_WC", "Wheel crank"},
    {"woodenstick", "H_WS", "Wooden stick"},
    {"wrench", "H_WR", "Wrench"},
};

// Compares the whole text, case included. The result points into the table, stays valid for the
// whole run and must not be freed; an unknown tag gives null, which callers have to check.
inline const ItemInfo* itemByTag(std::string_view tag) {
    for (const ItemInfo& i : itemTable)
        if (tag == i.tag) return &i;
    return nullptr;
}

}  // namespace orv::bot
