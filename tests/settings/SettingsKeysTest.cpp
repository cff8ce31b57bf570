/*
 * Checks the tables in the settings keys header against each other, without opening a store or a
 * file. An option is saved as an int that serves as an index into its label table, so the label
 * order, the numbers named in the labels and the first-run values have to agree. The price list is
 * checked both directly and through priceOf.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/SettingsKeys.h"

namespace orv {
namespace {

struct OptionLabels {
    const char* key;
    std::span<const char* const> labels;
    // Written out by hand, so that adding or losing a label fails here until the change is made on
    // purpose.
    size_t expectedCount;
    std::string_view prefix;  // every label of an option starts with it
};

TEST(SettingsKeys, EveryOptionHasOneLabelPerValue) {
    const std::vector<OptionLabels> options = {
        {keys::Diff, keys::DiffLabels, 5, "Difficulty - "},
        {keys::FOV, keys::FOVLabels, 8, "Field of view ("},
        {keys::Outlines, keys::OutlinesLabels, 11, "Outlines ("},
        {keys::PresetChoosin, keys::PresetChoosinLabels, 7, "Item Preset Chooser ("},
        {keys::FPSCHOOSER, keys::FPSCHOOSERLabels, 4, "FPS Limit ("},
        {keys::CURVERSION, keys::CURVERSIONLabels, 3, "Game Version ("},
        {keys::Chase, keys::ChaseLabels, 4, "Chase Music ("},
        {keys::Quality, keys::QualityLabels, 4, "Texture quality ("},
        {keys::Grandpa, keys::GrandpaLabels, 3, "Grandpa ("},
    };
    for (const OptionLabels& o : options) {
        SCOPED_TRACE(o.key);
        EXPECT_EQ(o.labels.size(), o.expectedCount);
        // Holds views, so labels are compared by their text and not by their address.
        std::set<std::string_view> distinct;
        for (const char* label : o.labels) {
            EXPECT_TRUE(std::string_view(label).starts_with(o.prefix)) << label;
            distinct.insert(label);
        }
        EXPECT_EQ(distinct.size(), o.labels.size()) << "a label is repeated";
    }
}

TEST(SettingsKeys, LabelsShowTheValuesTheyStandFor) {
    // Has to stop the test on a mismatch, because the loop uses an index into one table to read
    // the other.
    ASSERT_EQ(keys::FpsLimits.size(), keys::FPSCHOOSERLabels.size());
    for (size_t i = 0; i < keys::FpsLimits.size(); ++i)
        EXPECT_EQ(std::string(keys::FPSCHOOSERLabels[i]),
                  "FPS Limit (" + std::to_string(keys::FpsLimits[i]) + ")");
    for (size_t i = 0; i < keys::FOVLabels.size(); ++i) {
        // The "f" right after the number makes the match exact: 9 degrees would look for "(9f" and
        // not accept a label starting "(90f".
        const int degrees = static_cast<int>(keys::fieldOfViewDegrees(static_cast<int32_t>(i)));
        EXPECT_TRUE(std::string(keys::FOVLabels[i]).starts_with("Field of view (" + std::to_string(degrees) + "f"))
            << keys::FOVLabels[i];
    }
    // A new player starts on the field of view the menu calls the default.
    int newPlayerFov = -1;
    for (const keys::IntValue& v : keys::NewPlayerValues) {
        if (std::string_view(v.key) == keys::FOV) newPlayerFov = v.value;
    }
    // Still -1 when the first-run list has no field of view. Stopping here keeps that from being
    // used as an index below.
    ASSERT_GE(newPlayerFov, 0);
    EXPECT_NE(std::string_view(keys::FOVLabels.at(newPlayerFov)).find("Default"), std::string_view::npos);
}

TEST(SettingsKeys, FirstRunValuesStayWithinTheirOptions) {
    const std::vector<std::pair<const char*, size_t>> optionCounts = {
        {keys::Diff, keys::DiffLabels.size()},       {keys::FOV, keys::FOVLabels.size()},
        {keys::CURVERSION, keys::CURVERSIONLabels.size()},
        {keys::FPSCHOOSER, keys::FPSCHOOSERLabels.size()}, {keys::Quality, keys::QualityLabels.size()},
    };
    std::vector<keys::IntValue> all(keys::NewPlayerValues.begin(), keys::NewPlayerValues.end());
    all.insert(all.end(), keys::NewPlayerVERValues.begin(), keys::NewPlayerVERValues.end());
    for (const keys::IntValue& v : all) {
        EXPECT_GE(v.value, 0) << v.key;
        for (const auto& [key, count] : optionCounts) {
            // Keys without an entry in optionCounts get just the check against negative values.
            if (std::string_view(v.key) == key) {
                // The value is an index, so it must stay below the count: with the five difficulty
                // labels, 0 to 4 pass and 5 fails.
                EXPECT_LT(static_cast<size_t>(v.value), count) << v.key;
            }
        }
    }
}

TEST(SettingsKeys, PricesAreForDistinctPurchaseKeys) {
    std::set<std::string_view> seen;
    for (const keys::Price& p : keys::Prices) {
        EXPECT_TRUE(std::string_view(p.key).ends_with("_BOUGHT")) << p.key;
        EXPECT_GT(p.coins, 0) << p.key;
        // insert reports false when the key is already in the set.
        EXPECT_TRUE(seen.insert(p.key).second) << p.key << " is listed twice";
        EXPECT_EQ(keys::priceOf(p.key), p.coins);
    }
    EXPECT_EQ(keys::priceOf(keys::IM_BOUGHT), 10);
    EXPECT_EQ(keys::priceOf(keys::VERC_BOUGHT), 8);
    // A key that is not for sale gives -1, which cannot be mistaken for a price because listed
    // prices are above zero.
    EXPECT_EQ(keys::priceOf(keys::Diff), -1);
}

}  // namespace
}  // namespace orv
