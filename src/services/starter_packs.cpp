/*
 * Builds the five prompt packs once, as a function-local static, and hands out that single list by
 * reference. starterPackKeys and findStarterPack both walk the same list, so the order written in
 * buildPacks is the order every caller sees. The pointer findStarterPack returns points into the
 * static list and stays valid for the rest of the program. Nothing here reads or writes a store,
 * and no call can fail.
 */
#include "services/starter_packs.h"

namespace penwick {
namespace {

// Each pack is aggregate-initialised in field order (key, name, description, prompts) and each
// prompt as {text, category}. The categories are free text within a pack and may repeat, as
// "Vision" does twice in goals and "Growth" three times in self_reflection. They are not drawn
// from promptCategoryNames(): "Weekly", for example, is not in that list.
QList<StarterPack> buildPacks()
{
    // The keys must stay distinct across packs, because findStarterPack returns the first match
    // and would hide any later pack with the same key. A pack added here shows up in
    // starterPackKeys and findStarterPack with no other change, though the header's counts of five
    // packs and ten prompts each describe this list as written.
    return {
        {QStringLiteral("goals"),
         QStringLiteral("Goals & Planning"),
         QStringLiteral("Prompts to set intentions, plan your path, and track progress."),
         {
             {QStringLiteral("What is one goal you want to accomplish this week?"), QStringLiteral("Weekly")},
             {QStringLiteral("Where do you see yourself in five years? Be specific."), QStringLiteral("Vision")},
             {QStringLiteral("What is one habit you would like to build and why?"), QStringLiteral("Habits")},
             {QStringLiteral("What is holding you back from your biggest goal right now?"), QStringLiteral("Obstacles")},
             {QStringLiteral("Describe your ideal daily routine."), QStringLiteral("Routine")},
             {QStringLiteral("What would you attempt if you knew you could not fail?"), QStringLiteral("Vision")},
             {QStringLiteral("Write about a small step you can take today toward a larger dream."), QStringLiteral("Action")},
             {QStringLiteral("What did you accomplish today that you are proud of?"), QStringLiteral("Daily")},
             {QStringLiteral("What is one thing you can delegate or stop doing to free up time?"), QStringLiteral("Priorities")},
             {QStringLiteral("How will you measure progress toward your most important goal?"), QStringLiteral("Tracking")},
         }},
        {QStringLiteral("gratitude"),
         QStringLiteral("Gratitude"),
         QStringLiteral("Prompts to cultivate daily gratitude and appreciation."),
         {
             {QStringLiteral("What are 3 things you're grateful for today?"), QStringLiteral("Daily")},
             {QStringLiteral("Who made a positive impact on your life recently and why?"), QStringLiteral("People")},
             {QStringLiteral("What simple pleasure did you enjoy today?"), QStringLiteral("Daily")},
             {QStringLiteral("Describe a challenge that ultimately made you stronger."), QStringLiteral("Growth")},
             {QStringLiteral("What skill or ability are you thankful to have?"), QStringLiteral("Self")},
             {QStringLiteral("Write about a place that brings you peace and comfort."), QStringLiteral("Environment")},
             {QStringLiteral("What technology or modern convenience are you most grateful for?"), QStringLiteral("Daily")},
             {QStringLiteral("Describe a memory that always makes you smile."), QStringLiteral("Memory")},
             {QStringLiteral("What aspect of your health are you thankful for today?"), QStringLiteral("Health")},
             {QStringLiteral("Write a thank-you letter to someone who doesn't know they helped you."), QStringLiteral("People")},
         }},
        {QStringLiteral("self_reflection"),
         QStringLiteral("Self-Reflection"),
         QStringLiteral("Prompts for deeper self-understanding and personal growth."),
         {
             {QStringLiteral("What challenged you today and how did you handle it?"), QStringLiteral("Daily")},
             {QStringLiteral("What belief have you changed your mind about recently?"), QStringLiteral("Growth")},
             {QStringLiteral("If you could give your younger self one piece of advice, what would it be?"), QStringLiteral("Wisdom")},
             {QStringLiteral("What are you avoiding right now, and why?"), QStringLiteral("Honesty")},
             {QStringLiteral("Describe a moment today when you felt most like yourself."), QStringLiteral("Identity")},
             {QStringLiteral("What pattern in your behavior would you like to change?"), QStringLiteral("Growth")},
             {QStringLiteral("How did you show kindness today? How was kindness shown to you?"), QStringLiteral("Daily")},
             {QStringLiteral("What does success mean to you right now?"), QStringLiteral("Values")},
             {QStringLiteral("Write about a fear you'd like to overcome and one step toward it."), QStringLiteral("Growth")},
             {QStringLiteral("What boundary do you need to set or reinforce in your life?"), QStringLiteral("Boundaries")},
         }},
        {QStringLiteral("creative_writing"),
         QStringLiteral("Creative Writing"),
         QStringLiteral("Prompts to spark imagination and creative expression."),
         {
             {QStringLiteral("Write about a place you've never been but want to visit."), QStringLiteral("Places")},
             {QStringLiteral("Describe your day from the perspective of an object on your desk."), QStringLiteral("Perspective")},
             {QStringLiteral("Write a short story that begins with \"The last time I saw them...\""), QStringLiteral("Fiction")},
             {QStringLiteral("If you could have dinner with anyone, living or dead, describe the evening."), QStringLiteral("Fantasy")},
             {QStringLiteral("Write about a color without naming it."), QStringLiteral("Description")},
             {QStringLiteral("Describe the sounds you hear right now as if explaining them to an alien."), QStringLiteral("Perspective")},
             {QStringLiteral("Write a letter from your future self, ten years from now."), QStringLiteral("Future")},
             {QStringLiteral("Create a myth explaining why the sky changes color at sunset."), QStringLiteral("Mythology")},
             {QStringLiteral("Describe an ordinary moment and make it feel extraordinary."), QStringLiteral("Description")},
             {QStringLiteral("Write about a door. Where does it lead? Who opened it last?"), QStringLiteral("Fiction")},
         }},
        {QStringLiteral("mindfulness"),
         QStringLiteral("Mindfulness"),
         QStringLiteral("Prompts for present-moment awareness and inner calm."),
         {
             {QStringLiteral("Describe what you can see, hear, and feel right now."), QStringLiteral("Senses")},
             {QStringLiteral("What emotion are you carrying right now? Where do you feel it in your body?"), QStringLiteral("Body")},
             {QStringLiteral("Write about your breathing for two minutes. Just notice it."), QStringLiteral("Breath")},
             {QStringLiteral("What would it feel like to let go of one worry right now?"), QStringLiteral("Release")},
             {QStringLiteral("Describe the last meal you ate as if tasting each bite for the first time."), QStringLiteral("Senses")},
             {QStringLiteral("What does stillness feel like to you? When did you last experience it?"), QStringLiteral("Calm")},
             {QStringLiteral("Notice five things in your environment you usually overlook. Describe them."), QStringLiteral("Awareness")},
             {QStringLiteral("How does your body feel right now, from your head to your toes?"), QStringLiteral("Body")},
             {QStringLiteral("Write about a moment today when you were fully present."), QStringLiteral("Presence")},
             {QStringLiteral("What sound in your environment is most soothing? Why?"), QStringLiteral("Senses")},
         }},
    };
}

} // namespace

// The first call builds the list and every later call returns the same object. C++11 guarantees a
// function-local static is initialised exactly once, even if first calls race on several threads.
const QList<StarterPack>& starterPacks()
{
    // buildPacks runs only here, so its strings are built once per process rather than on every
    // lookup.
    static const QList<StarterPack> packs = buildPacks();
    // The reference stays valid until program exit, so callers may keep it, or pointers to its
    // elements, without copying.
    return packs;
}

// Builds a fresh list on each call, copying each key in list order: goals, gratitude,
// self_reflection, creative_writing, mindfulness.
QStringList starterPackKeys()
{
    QStringList keys;
    for (const StarterPack& pack : starterPacks())
        keys.append(pack.key);
    return keys;
}

// A linear scan with QString equality, which is case-sensitive and does not trim, so "Goals" or "
// goals" finds nothing. With five packs this is at most five comparisons.
const StarterPack* findStarterPack(const QString& key)
{
    for (const StarterPack& pack : starterPacks()) {
        // Returning &pack is sound only because the loop variable is a reference into the static
        // list; making it a copy would return the address of a temporary.
        if (pack.key == key)
            return &pack;
    }
    // Any key that matches no pack falls through to here.
    return nullptr;
}

} // namespace penwick
