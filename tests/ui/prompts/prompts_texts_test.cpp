/*
 * Checks the prompts screen's fixed labels and its form parsers: the starter pack labels in the
 * order starterPackNames returns the keys, the chip and count texts, and how typed weight,
 * cooldown and priority text becomes a value.
 */
#include "ui/prompts/prompts_texts.h"

#include "providers/prompt_provider.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(PromptsTexts, StarterPackMenuLabels)
{
    QStringList labels;
    for (const QString& key : PromptNotifier::starterPackNames())
        labels.append(starterPackLabel(key));
    EXPECT_EQ(labels, QStringList({"Goals", "Gratitude", "Self reflection", "Creative writing", "Mindfulness"}));
}

TEST(PromptsTexts, ChipsAndCounts)
{
    EXPECT_EQ(deliveryModeLabel(DeliveryMode::randomNoRepeat), "Random (No Repeat)");
    EXPECT_EQ(deliveryModeSegmentLabel(DeliveryMode::randomNoRepeat), "No Repeat");
    EXPECT_EQ(promptCountLabel(1), "1 prompts");
    EXPECT_EQ(weightLabel(1.0), "w:1.0");
    // Weights print with one decimal place, so 0.25 shows as 0.3 and 12 shows as 12.0.
    EXPECT_EQ(weightLabel(0.25), "w:0.3");
    EXPECT_EQ(weightLabel(12), "w:12.0");
}

TEST(PromptsTexts, FormFieldsParseOrFallBack)
{
    struct Case {
        QString text;
        double weight;
        std::optional<qint64> cooldown;
        qint64 priority;
    } cases[] = {
        {"2.5", 2.5, std::nullopt, 0},
        {" 3 ", 3.0, 3, 3},
        {"-1", -1.0, -1, -1},
        {"", 1.0, std::nullopt, 0},
        {"abc", 1.0, std::nullopt, 0},
        {"1e400", 1.0, std::nullopt, 0},
        {"inf", 1.0, std::nullopt, 0},
        {"1,5", 1.0, std::nullopt, 0},
    };
    // Unreadable text falls back to a weight of 1.0, no cooldown and priority 0. "1e400" overflows
    // and "1,5" is not read as a decimal. " 3 " is trimmed, and a fraction such as 2.5 counts as
    // neither a cooldown nor a priority.
    for (const Case& c : cases) {
        EXPECT_EQ(parseWeight(c.text), c.weight) << c.text.toStdString();
        EXPECT_EQ(parseCooldownDays(c.text), c.cooldown) << c.text.toStdString();
        EXPECT_EQ(parsePriority(c.text), c.priority) << c.text.toStdString();
    }
}

} // namespace
} // namespace penwick
