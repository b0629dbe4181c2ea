#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// What the program's own question and message boxes share: the program icon at the top left, the
// text to its right and the buttons along the bottom, all at fixed places. None of the buttons is the
// default or the cancel button, so Return presses none of them; Escape closes the box without an
// answer, which counts as "No" or "Cancel". Each box is made for one question and destroyed after it.
class QuestionDialog : public QDialog {
    Q_OBJECT
public:
    // The box height for a text of that many characters: 102 below 100 characters, 160 up to 200,
    // 210 above.
    static int HeightForText(const QString& text);

    // The answer: true only after the affirmative button ("Yes", "Continue without saving", "OK").
    bool Answer() const { return answer_; }

    void SetText(const QString& text);
    QString Text() const;

    // Sets the height only when it differs, so a box left at its stored height keeps its stored layout.
    void SetBoxHeight(int height);

protected:
    QuestionDialog(int width, int height, QWidget* parent);

    QPushButton* AddButton(const char* name, const QString& caption, QRect geometry, bool affirmative);
    QLabel* AddQuestionText(QRect geometry);
    void AddIcon();
    // Keeps the buttons 40 pixels above the bottom edge and lets the text reach down to them; the
    // boxes without this rule leave their controls where they were made.
    void EnableResizeRule() { resizeRule_ = true; }

    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyResizeRule();

    QLabel* text_ = nullptr;
    QList<QPushButton*> buttons_;
    bool answer_ = false;
    bool resizeRule_ = false;
    int laidOutHeight_ = 0;
};

// The yes/no question: "No" on the left, "Yes" on the right.
class WindowYesNoCancel : public QuestionDialog {
    Q_OBJECT
public:
    explicit WindowYesNoCancel(QWidget* parent = nullptr);
};

// The question before unsaved work is dropped: "Cancel" on the left, "Continue without saving" on the
// right. Always at its stored height.
class WindowYesNoUnsavedChanges : public QuestionDialog {
    Q_OBJECT
public:
    explicit WindowYesNoUnsavedChanges(QWidget* parent = nullptr);
};

// A notice with the one button "OK".
class WindowOkayBox : public QuestionDialog {
    Q_OBJECT
public:
    explicit WindowOkayBox(QWidget* parent = nullptr);
};
