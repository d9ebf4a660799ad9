// The prompts of the built-in library, in their fixed order.

#include "services/writing_prompts.h"

#include <iterator>

namespace penwick {

namespace {

// Each field points at a UTF-16 string literal with static storage, so the table needs no run-time
// construction and the pointers stay valid for the life of the program.
struct PromptText {
    const char16_t* text;
    const char16_t* category;
};

// The prompts are grouped by category in runs: seven each for Gratitude, Reflection, Goals,
// Creativity, Mindfulness, Growth and Relationships, then six for Memory, for 55 in all.
// builtInPrompts keeps this order, so a caller that relies on positions sees the prompts exactly
// as they are listed here.
constexpr PromptText kPrompts[] = {
    {u"What are three things you are grateful for today?", u"Gratitude"},
    {u"Who made a positive impact on your life recently and why?", u"Gratitude"},
    {u"What simple pleasure did you enjoy today?", u"Gratitude"},
    {u"What skill or ability are you thankful to have?", u"Gratitude"},
    {u"Write about a place that brings you peace and comfort.", u"Gratitude"},
    {u"What technology or modern convenience are you most grateful for?", u"Gratitude"},
    {u"Describe a moment of unexpected kindness you experienced.", u"Gratitude"},
    {u"What challenged you today and how did you handle it?", u"Reflection"},
    {u"What belief have you changed your mind about recently?", u"Reflection"},
    {u"If you could give your younger self one piece of advice, what would it be?", u"Reflection"},
    {u"Describe a moment today when you felt most like yourself.", u"Reflection"},
    {u"What does success mean to you right now?", u"Reflection"},
    {u"What lesson did you learn the hard way?", u"Reflection"},
    {u"How have your priorities shifted in the past year?", u"Reflection"},
    {u"What is one goal you want to accomplish this week?", u"Goals"},
    {u"Where do you see yourself in five years? Be specific.", u"Goals"},
    {u"What is one habit you would like to build and why?", u"Goals"},
    {u"What is holding you back from your biggest goal right now?", u"Goals"},
    {u"Describe your ideal daily routine.", u"Goals"},
    {u"What would you attempt if you knew you could not fail?", u"Goals"},
    {u"Write about a small step you can take today toward a larger dream.", u"Goals"},
    {u"Write about a place you have never been but want to visit.", u"Creativity"},
    {u"Describe your day from the perspective of an object on your desk.", u"Creativity"},
    {u"Write a short story that begins with \"The last time I saw them...\"", u"Creativity"},
    {u"Write about a color without naming it.", u"Creativity"},
    {u"Write a letter from your future self, ten years from now.", u"Creativity"},
    {u"Create a myth explaining why the sky changes color at sunset.", u"Creativity"},
    {u"Describe an ordinary moment and make it feel extraordinary.", u"Creativity"},
    {u"Describe what you can see, hear, and feel right now.", u"Mindfulness"},
    {u"What emotion are you carrying right now? Where do you feel it in your body?", u"Mindfulness"},
    {u"Write about your breathing for two minutes. Just notice it.", u"Mindfulness"},
    {u"What would it feel like to let go of one worry right now?", u"Mindfulness"},
    {u"Describe the last meal you ate as if tasting each bite for the first time.", u"Mindfulness"},
    {u"Notice five things in your environment you usually overlook. Describe them.", u"Mindfulness"},
    {u"How does your body feel right now, from your head to your toes?", u"Mindfulness"},
    {u"What pattern in your behavior would you like to change?", u"Growth"},
    {u"Write about a fear you would like to overcome and one step toward it.", u"Growth"},
    {u"What boundary do you need to set or reinforce in your life?", u"Growth"},
    {u"Describe a failure that taught you something valuable.", u"Growth"},
    {u"What are you avoiding right now, and why?", u"Growth"},
    {u"How did you show courage recently, even in a small way?", u"Growth"},
    {u"What is one thing you need to forgive yourself for?", u"Growth"},
    {u"Who is someone you admire and what qualities draw you to them?", u"Relationships"},
    {u"Write a thank-you letter to someone who does not know they helped you.", u"Relationships"},
    {u"What is the most meaningful conversation you have had recently?", u"Relationships"},
    {u"Describe someone who made you feel truly seen.", u"Relationships"},
    {u"How do you show love to the people closest to you?", u"Relationships"},
    {u"What relationship in your life deserves more attention?", u"Relationships"},
    {u"Write about a time you said something you wish you could take back.", u"Relationships"},
    {u"Describe a memory that always makes you smile.", u"Memory"},
    {u"What is your earliest memory? Describe it in detail.", u"Memory"},
    {u"Write about a place from your childhood that no longer exists.", u"Memory"},
    {u"What song takes you back to a specific moment in time?", u"Memory"},
    {u"Describe a meal that holds special meaning for you.", u"Memory"},
    {u"What is a tradition you grew up with that you want to keep alive?", u"Memory"},
};
// Adding or removing a prompt stops the build until this count is changed as well, so the size of
// the library is always a deliberate edit.
static_assert(std::size(kPrompts) == 55);

} // namespace

// Returns a reference to one list that is built on the first call; every later call returns that
// same object, which lives until the program exits.
const QList<WritingPromptEntry>& builtInPrompts()
{
    // A function-local static set up by an immediately called lambda is initialized once, and C++
    // makes that first initialization thread-safe, so concurrent first calls cannot build two
    // lists.
    static const QList<WritingPromptEntry> prompts = [] {
        QList<WritingPromptEntry> list;
        // Reserving the table's size up front lets all 55 appends fill the list without it having
        // to regrow.
        list.reserve(qsizetype(std::size(kPrompts)));
        // QString::fromUtf16 without a size reads each literal up to its terminating null and
        // copies it into QString storage, so the list does not depend on the table's pointers.
        for (const PromptText& prompt : kPrompts)
            list.append(WritingPromptEntry(QString::fromUtf16(prompt.text), QString::fromUtf16(prompt.category)));
        return list;
    }();
    return prompts;
}

} // namespace penwick
