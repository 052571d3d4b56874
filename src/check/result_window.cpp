#include "check/result_window.h"

#include "app/main_window.h"
#include "platform/editor_lines.h"
#include "platform/error_guard.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kvist {

TForm6::TForm6(TForm1& form1) : QWidget(nullptr, Qt::Window), form1_(form1) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Resultat"));
    setGeometry(174, 299, 505, 239);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(13);
    Memo1->setFont(f);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sparasomtextfil1 = PopupMenu1->addAction(QStringLiteral("Spara som textfil..."));
    Sparasomtextfil1->setObjectName(QStringLiteral("Sparasomtextfil1"));
    connect(Sparasomtextfil1, &QAction::triggered, this,
            [this] { guarded(form1_.dialogs(), this, [this] { Sparasomtextfil1Click(); }); });
    // The view's own edit menu gives way to the window's menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });

    SaveDialog1.defaultSuffix = QStringLiteral("txt");
    SaveDialog1.filter = QStringLiteral("text fil *.txt|*.txt");
}

void TForm6::setReport(const std::vector<Text>& lines) {
    Memo1->setPlainText(toQ(joinLines(lines)));
}

void TForm6::appendReport(const std::vector<Text>& lines) {
    QTextCursor c(Memo1->document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    bool atStart = Memo1->document()->isEmpty();
    for (const Text& line : lines) {
        if (!atStart)
            c.insertBlock();
        atStart = false;
        c.insertText(toQ(line));
    }
    c.endEditBlock();
}

void TForm6::Sparasomtextfil1Click() {
    const std::optional<QString> path = form1_.dialogs().saveFile(this, SaveDialog1);
    if (!path)
        return;
    // Like every confirmed file dialog, this one moves the current folder.
    QDir::setCurrent(QFileInfo(*path).absolutePath());
    // The raw lines (no character replaced), each ended by a line break,
    // the last one too.
    Text text = EditorLines(Memo1).text();
    if (!text.empty() && text.back() != u'\n')
        text.push_back(u'\n');
    writeLogFile(*path, text);
}

} // namespace kvist
