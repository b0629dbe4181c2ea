#include "platform/userdialogs.h"

#include "platform/missingwiring.h"

#include <cstdio>
#include <unordered_set>

namespace {

// The dialogs that exist, so that going back to one already destroyed installs the default instead.
std::unordered_set<const UserDialogs*>& LiveDialogs()
{
    // Built on first use, which is inside the constructor of gConsoleDialogs. The set is therefore
    // complete before that object is and is destroyed after it, so the erase in its destructor
    // still finds a set.
    static std::unordered_set<const UserDialogs*> live;
    return live;
}

// Stands in until the application installs its dialogs. A question put to it is reported as missing wiring
// (fatal in a test program or a debug build) and then answered "No", "Cancel" or "stop": what nobody was asked
// never counts as agreed. Messages go to the standard error stream and progress is not shown.
class ConsoleDialogs : public UserDialogs {
public:
    bool AskUser(const QString&) override { return Unanswered(); }
    void AskUserOkay(const QString& message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
    bool AskUserUnsavedChanges(const QString&) override { return Unanswered(); }
    int AskForMapType(const QString&, int, int) override
    {
        Unanswered();
        return -1;
    }
    std::optional<QRgb> AskForColor(QRgb, const QString&) override
    {
        Unanswered();
        return std::nullopt;
    }
    void ProgressStart(int, const QString&, bool) override { }
    void ProgressGo(int) override { }
    void ProgressClose() override { }

private:
    static bool Unanswered()
    {
        ReportMissingWiring("the dialogs that answer the user's questions");
        return false;
    }
};

ConsoleDialogs gConsoleDialogs;
UserDialogs* gDialogs = &gConsoleDialogs;

} // namespace

UserDialogs::UserDialogs()
{
    LiveDialogs().insert(this);
}

UserDialogs::~UserDialogs()
{
    LiveDialogs().erase(this);
    // Whoever destroys the installed dialogs leaves the console ones in use, so Dialogs() does not
    // return a dangling reference.
    if (gDialogs == this)
        gDialogs = &gConsoleDialogs;
}

std::optional<QRgb> UserDialogs::AskForColor(QRgb, const QString&)
{
    return std::nullopt;
}

void TellUser(const QString& message)
{
    if (!message.isEmpty())
        Dialogs().AskUserOkay(message);
}

QString NilRGBSurfaceText(const QString& where)
{
    return QStringLiteral("Warning (") + where + QStringLiteral("): RGBSurface is NIL, no graphics processed.");
}

void ErrorMsgNilRGBSurface(const QString& where)
{
    Dialogs().AskUserOkay(NilRGBSurfaceText(where));
}

UserDialogs& Dialogs()
{
    return *gDialogs;
}

UserDialogs* SetDialogs(UserDialogs* dialogs)
{
    UserDialogs* previous = gDialogs;
    // The lookup compares addresses and does not touch the object, so a stale pointer may be
    // passed. Example: B is built while A is installed, then A is destroyed, then B; B hands back
    // A, which is no longer in the set, and the console dialogs take over.
    gDialogs = dialogs && LiveDialogs().contains(dialogs) ? dialogs : &gConsoleDialogs;
    return previous;
}

// The base constructor has already entered this object in the live set when the initialiser runs;
// without that, SetDialogs would install the console dialogs instead.
ScriptedDialogs::ScriptedDialogs()
    : previous_(SetDialogs(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Dialogs installed later by somebody else stay in place.
    if (gDialogs == this)
        SetDialogs(previous_);
}

bool ScriptedDialogs::NextAnswer()
{
    // With answers { false, true } the first two questions get false and true, and the third and
    // later ones defaultAnswer.
    if (answers.empty())
        return defaultAnswer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedDialogs::AskUser(const QString& question)
{
    questions.push_back(question);
    return NextAnswer();
}

void ScriptedDialogs::AskUserOkay(const QString& message)
{
    messages.push_back(message);
}

bool ScriptedDialogs::AskUserUnsavedChanges(const QString& question)
{
    questions.push_back(question);
    return NextAnswer();
}

int ScriptedDialogs::AskForMapType(const QString& fileName, int expectedType, int foundType)
{
    questions.push_back(QStringLiteral("%1 %2 %3").arg(fileName).arg(expectedType).arg(foundType));
    if (mapTypeAnswers.empty())
        return defaultMapType;
    const int answer = mapTypeAnswers.front();
    mapTypeAnswers.pop_front();
    return answer;
}

std::optional<QRgb> ScriptedDialogs::AskForColor(QRgb start, const QString& prompt)
{
    colorPrompts.push_back(prompt);
    colorStarts.push_back(start);
    // An entry of nullopt in the queue also means cancelled, but it uses up one place in the
    // script.
    if (colorAnswers.empty())
        return std::nullopt;
    const std::optional<QRgb> answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::ProgressStart(int steps, const QString& text, bool)
{
    progressSteps = steps;
    progressTexts.push_back(text);
    progressOpen = true;
}

void ScriptedDialogs::ProgressGo(int step)
{
    lastProgressStep = step;
    progressOpen = true;
}

void ScriptedDialogs::ProgressClose()
{
    progressOpen = false;
    ++progressCloses;
}

void ScriptedDialogs::ProgressSetText(const QString& text)
{
    progressLines.push_back(text);
}

bool ScriptedDialogs::ProgressCancelled()
{
    ++progressQuestions;
    // The count is raised before the callback, so the callback sees the number of the question
    // being asked and can still change cancelAtQuestion for it. With cancelAtQuestion 3, questions
    // 1 and 2 answer false, and 3 and later true.
    if (onProgressQuestion)
        onProgressQuestion();
    return cancelAtQuestion >= 0 && progressQuestions >= cancelAtQuestion;
}
