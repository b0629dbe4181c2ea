#pragma once

#include <QDialog>

class QLabel;
class QRadioButton;

// The question which layout to read a background file in when its header contradicts the map type
// that was expected. "Load" is the default button, so Return loads in the preselected layout.
class WindowAskForMapType : public QDialog {
    Q_OBJECT
public:
    explicit WindowAskForMapType(QWidget* parent = nullptr);

    // The problem text and the preselection for that file: the expected type's radio button is on.
    void Prepare(const QString& fileName, int expectedType, int foundType);

    // 2 (VE2), 3 (VH3 and later) or -1 (cancelled, or closed without a button).
    int Answer() const { return answer_; }

    // "VE2" for 2, "VH3/4/5 or newer" for every other type.
    static QString TypeName(int mapType);
    static QString ProblemText(const QString& fileName, int expectedType, int foundType);

private:
    QLabel* problem_;
    QRadioButton* ve2_;
    QRadioButton* vh3_;
    int answer_ = -1;
};
