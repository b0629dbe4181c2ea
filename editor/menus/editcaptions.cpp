/*
 * Rewrites the texts of five Edit menu actions, looked up by name in the menu bar, from the mode
 * number and the picture flags. All five are fetched first, then one of three branches runs. Each
 * branch sets the full set of captions, so no text from an earlier call is left behind.
 */
#include "editor/menus/editcaptions.h"

#include "editor/menus/menubar1.h"

#include <QAction>

void SetMenubarItemEditCaptions(MenuBar1& menus, int mode, bool blown, bool repaired, bool girder)
{
    QAction* copy = menus.Item(QStringLiteral("EditCopy"));
    QAction* paste = menus.Item(QStringLiteral("EditPaste"));
    QAction* clear = menus.Item(QStringLiteral("EditClear"));
    QAction* define = menus.Item(QStringLiteral("EditDefineRoof"));
    QAction* cut = menus.Item(QStringLiteral("EditCut"));
    if (!copy || !paste || !clear || !define || !cut)
        return;

    // A shown picture outranks the roof mode: mode 25 with blown set skips this branch and gets
    // the bridge or girder wording below.
    if (mode == 25 && !blown && !repaired) {
        cut->setText(QStringLiteral("Cut Roof"));
        copy->setText(QStringLiteral("Copy Roof"));
        paste->setText(QStringLiteral("Paste Roof"));
        clear->setText(QStringLiteral("Clear Roof"));
        define->setText(QStringLiteral("Define as Roof"));
        return;
    }
    if (mode == 26 || blown || repaired) {
        QString target;
        // blown wins when both picture flags are set; girder has no effect unless one of them is.
        if (blown)
            target = girder ? QStringLiteral("'blown girder'") : QStringLiteral("'blown bridge'");
        else if (repaired)
            target = girder ? QStringLiteral("'undamaged girder'") : QStringLiteral("'repaired bridge'");
        else
            target = QStringLiteral("Bridge");
        cut->setText(QStringLiteral("Cut ") + target);
        copy->setText(QStringLiteral("Copy ") + target);
        paste->setText(QStringLiteral("Paste ") + target);
        clear->setText(QStringLiteral("Clear ") + target);
        define->setText(QStringLiteral("Define as ") + target);
        return;
    }
    cut->setText(QStringLiteral("Cut"));
    copy->setText(QStringLiteral("Copy"));
    paste->setText(QStringLiteral("Paste"));
    clear->setText(QStringLiteral("Clear"));
    define->setText(QStringLiteral("Define as Roof"));
}
