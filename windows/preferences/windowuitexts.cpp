/*
 * Edits the two captions of one slot in a small window laid out by hand. ShowMeNow copies the
 * slot's texts into the fields and keeps the slot number in ThisSlotUsed; Apply uses that number
 * to write the texts back, then updates the preferences and tools windows if they exist. Cancel
 * just closes, leaving the settings as they were.
 */
#include "windows/preferences/windowuitexts.h"

#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/tools/windowtools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Guards every indexing of the slot array: with 11 entries, 10 passes while 11 and -1 fail.
bool IsSlot(const AppSettings& settings, int slot)
{
    return slot >= 0 && slot < static_cast<int>(settings.gTerrainElemFileSlot.size());
}

} // namespace

WindowUITexts& WindowUITexts::Instance()
{
    // The parent is null when there is no preferences window; asking Exists() first avoids calling
    // Instance() merely to find one.
    return Built([] { return new WindowUITexts(NewSettings(), WindowPreferences::Exists() ? &WindowPreferences::Instance() : nullptr); });
}

WindowUITexts::WindowUITexts(AppSettings& settings, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("WindowUITexts"));
    setWindowTitle(QStringLiteral("Modify user interface texts"));
    // Blocks input to the parent window and those above it, not to the whole application.
    setWindowModality(Qt::WindowModal);
    resize(317, 83);
    setMinimumSize(64, 64);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xA2, 0xA3, 0x01));
    setPalette(background);
    setAutoFillBackground(true);

    QFont small = font();
    small.setPixelSize(11); // the design's size 10, a pixel larger for legibility
    // Labels end at x = 165 and fields run from 170 to 310, inside the width of 317; a longer
    // caption needs these numbers changed together. All the widgets are children of this window,
    // which deletes them.
    const auto label = [&](const char* name, const char* caption, int top) {
        auto* text = new QLabel(QString::fromLatin1(caption), this);
        text->setObjectName(QString::fromLatin1(name));
        text->setFont(small);
        text->setGeometry(5, top, 160, 18);
    };
    label("StaticText1", "Text in window 'Preferences':", 6);
    label("StaticText2", "Button-text in window 'Tools':", 33);
    const auto field = [&](const char* name, int top) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(small);
        edit->setGeometry(170, top, 140, 20);
        return edit;
    };
    editField1_ = field("EditField1", 3);
    editField2_ = field("EditField2", 30);
    const auto button = [&](const char* name, const char* caption, int left) {
        auto* push = new QPushButton(QString::fromLatin1(caption), this);
        push->setObjectName(QString::fromLatin1(name));
        push->setFont(small);
        // Push buttons in a dialog are auto-default unless told otherwise, and Return in a field
        // would then press one.
        push->setAutoDefault(false);
        push->setDefault(false);
        push->setGeometry(left, 57, 60, 20);
        return push;
    };
    cancel_ = button("PushButtonCancel", "Cancel", 124);
    apply_ = button("PushButtonApply", "Apply", 196);
    connect(cancel_, &QPushButton::clicked, this, [this] { PushButtonCancel_Action(); });
    connect(apply_, &QPushButton::clicked, this, [this] { PushButtonApply_Action(); });
}

void WindowUITexts::ShowMeNow(int slot)
{
    if (!IsSlot(settings_, slot))
        return;
    const TerrainElemFileSlotClass& entry = settings_.gTerrainElemFileSlot[static_cast<std::size_t>(slot)];
    editField1_->setText(entry.TextPrefsWindow);
    editField2_->setText(entry.TextButtonTools);
    ThisSlotUsed = slot;
    // shown without waiting: the preferences window goes on at once and waits for Apply or Cancel
    open();
}

void WindowUITexts::PushButtonApply_Action()
{
    // ThisSlotUsed is public, so its range is checked again before it is used as an index.
    if (IsSlot(settings_, ThisSlotUsed)) {
        TerrainElemFileSlotClass& entry = settings_.gTerrainElemFileSlot[static_cast<std::size_t>(ThisSlotUsed)];
        entry.TextPrefsWindow = editField1_->text();
        entry.TextButtonTools = editField2_->text();
        if (WindowPreferences::Exists())
            WindowPreferences::Instance().SetSlotCaption(ThisSlotUsed, entry.TextPrefsWindow);
        // The tools window shows the caption of the slot in use: editing slot 3 while 5 is in use
        // needs no update there. The call passes no text, so the entry is written first.
        if (settings_.gTerrainElemActual == ThisSlotUsed && WindowTools::Exists())
            WindowTools::Instance().ShowTerrainElementsType();
    }
    close();
}

void WindowUITexts::PushButtonCancel_Action()
{
    close();
}
