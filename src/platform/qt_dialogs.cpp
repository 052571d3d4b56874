#include "platform/qt_dialogs.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace kvist {

void QtDialogs::message(QWidget* parent, MsgIcon icon, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Kvistlogg"));
    box.setText(text);
    box.setIcon(icon == MsgIcon::Error     ? QMessageBox::Critical
                : icon == MsgIcon::Warning ? QMessageBox::Warning
                                           : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

static std::optional<QString> runFileDialog(QWidget* parent, const FileDialogSpec& spec,
                                            QFileDialog::AcceptMode mode) {
    QFileDialog dlg(parent, spec.title);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                    : QFileDialog::AnyFile);
    dlg.setNameFilters(qtNameFilters(spec.filter));
    dlg.setDefaultSuffix(spec.defaultSuffix);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !spec.overwritePrompt);
    dlg.setDirectory(QDir::currentPath());
    if (!spec.fileName.isEmpty())
        dlg.selectFile(spec.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileDialogSpec& spec) {
    return runFileDialog(parent, spec, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialogSpec& spec) {
    return runFileDialog(parent, spec, QFileDialog::AcceptSave);
}

SaveAnswer QtDialogs::askSave(QWidget* parent) {
    if (ask_)
        return ask_(parent);
    const auto b = QMessageBox::question(parent, QStringLiteral("Avsluta"),
                                         QStringLiteral("Vill Du spara loggen?"),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::No);
    return b == QMessageBox::Yes ? SaveAnswer::Yes
           : b == QMessageBox::No ? SaveAnswer::No
                                  : SaveAnswer::Cancel;
}

std::optional<FontChoice> QtDialogs::chooseFont(QWidget* parent, const FontDialogSpec& spec) {
    QFontDialog dlg(spec.initial, parent);
    QFontDialog::FontDialogOptions opts;
    if (spec.fixedPitchOnly)
        opts |= QFontDialog::MonospacedFonts;
    opts |= QFontDialog::DontUseNativeDialog;
    dlg.setOptions(opts);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont f = dlg.selectedFont();
    if (f.pointSize() > 0)
        f.setPointSize(std::clamp(f.pointSize(), spec.minPointSize, spec.maxPointSize));
    return FontChoice{f, spec.initialColor};
}

bool QtDialogs::print(QWidget* parent, QPrinter& printer) {
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kvist
