#include "support/ui_driver.h"

#include "app/about_window.h"
#include "app/app_windows.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "check/result_window.h"
#include "files/exit_question.h"
#include "header/new_log_dialog.h"
#include "platform/editor_lines.h"
#include "platform/widgets.h"
#include "search/find_replace_dialog.h"

namespace kvist::testing {

// ----- the new-log dialog

QWidget& NewLogDriver::window() { return *w_.Form2; }
FieldEdit* NewLogDriver::callField() { return w_.Form2->CallEdit; }
QComboBox* NewLogDriver::contestList() { return w_.Form2->ContestBox; }
QComboBox* NewLogDriver::categoryList() { return w_.Form2->CATEGORYBox; }
QComboBox* NewLogDriver::overlayList() { return w_.Form2->CatOverlayBox; }
FieldEdit* NewLogDriver::locatorField() { return w_.Form2->FGBox; }
FieldEdit* NewLogDriver::nameField() { return w_.Form2->NameEdit; }
FieldEdit* NewLogDriver::addressLine1() { return w_.Form2->AddressEdit1; }
FieldEdit* NewLogDriver::addressLine2() { return w_.Form2->AddressEdit2; }
FieldEdit* NewLogDriver::addressLine3() { return w_.Form2->AddressEdit3; }
FieldEdit* NewLogDriver::addressLine4() { return w_.Form2->AddressEdit4; }
QComboBox* NewLogDriver::clubBox() { return w_.Form2->KlubbBox; }
FieldEdit* NewLogDriver::operatorsField() { return w_.Form2->OperatorsEdit; }
FieldEdit* NewLogDriver::claimedScoreField() { return w_.Form2->ClaimedEdit; }
QPlainTextEdit* NewLogDriver::soapboxEdit() { return w_.Form2->Memo1; }
QPushButton* NewLogDriver::okButton() { return w_.Form2->BitBtn1; }
QPushButton* NewLogDriver::cancelButton() { return w_.Form2->BitBtn2; }
QPushButton* NewLogDriver::clearButton() { return w_.Form2->CLRButton; }
const CallBook& NewLogDriver::profiles() { return w_.Form2->callBook(); }
QStringList NewLogDriver::profileReadPaths() { return w_.Form2->callBookReadPaths(); }
QString NewLogDriver::profileWritePath() { return w_.Form2->callBookWritePath(); }
QStringList NewLogDriver::soapboxLines() { return w_.Form2->soapboxLines(); }

// ----- the save question

QDialog& SaveQuestionDriver::window() { return *w_.Form3; }
QLabel* SaveQuestionDriver::questionLabel() { return w_.Form3->Label1; }
QPushButton* SaveQuestionDriver::yesButton() { return w_.Form3->BitBtn2; }
QPushButton* SaveQuestionDriver::noButton() { return w_.Form3->BitBtn1; }
QPushButton* SaveQuestionDriver::cancelButton() { return w_.Form3->BitBtn3; }
SaveAnswer SaveQuestionDriver::ask() { return w_.Form3->ask(); }
SaveAnswer SaveQuestionDriver::answer() { return w_.Form3->answer(); }

// ----- help, about and result

QWidget& HelpDriver::window() { return *w_.Form4; }
QPlainTextEdit* HelpDriver::helpView() { return w_.Form4->RichEdit1; }
QMenu* HelpDriver::contextMenu() { return w_.Form4->PopupMenu1; }
QAction* HelpDriver::printAction() { return w_.Form4->Skrivut1; }
QAction* HelpDriver::closeAction() { return w_.Form4->stng1; }

QWidget& AboutDriver::window() { return *w_.Form5; }
QLabel* AboutDriver::programNameLabel() { return w_.Form5->Label1; }
QLabel* AboutDriver::versionLabel() { return w_.Form5->Label2; }
QLabel* AboutDriver::makerCallLabel() { return w_.Form5->Label3; }
QLabel* AboutDriver::dateLabel() { return w_.Form5->Label4; }
QLabel* AboutDriver::writtenByLabel() { return w_.Form5->Label5; }
QLabel* AboutDriver::makerNameLabel() { return w_.Form5->Label6; }
void AboutDriver::toggleMakerCall() { w_.Form5->Label3Click(); }

QWidget& ResultDriver::window() { return *w_.Form6; }
QPlainTextEdit* ResultDriver::reportView() { return w_.Form6->Memo1; }
QMenu* ResultDriver::contextMenu() { return w_.Form6->PopupMenu1; }
QAction* ResultDriver::saveAsTextAction() { return w_.Form6->Sparasomtextfil1; }
FileDialogSetup ResultDriver::saveDialogSetup() { return w_.Form6->SaveDialog1; }

// ----- the main window

QMainWindow& UiDriver::mainWindow() { return *w_.Form1; }
QPlainTextEdit* UiDriver::logView() { return w_.Form1->Memo1; }
EditorLines& UiDriver::lines() { return w_.Form1->lines(); }
bool UiDriver::logSaved() { return w_.Form1->LogSaved; }
void UiDriver::setLogSaved(bool saved) { w_.Form1->LogSaved = saved; }
PanelStatusBar* UiDriver::statusBar() { return w_.Form1->StatusBar1; }

FieldEdit* UiDriver::exampleLine() { return w_.Form1->Xradn; }
QComboBox* UiDriver::bandList() { return w_.Form1->BandEdit; }
QLabel* UiDriver::modeLabel() { return w_.Form1->MyMod; }
QComboBox* UiDriver::dateList() { return w_.Form1->DateEdit; }
FieldEdit* UiDriver::timeField() { return w_.Form1->TimeEdit; }
QLabel* UiDriver::ownCallLabel() { return w_.Form1->Mycallsign; }
FieldEdit* UiDriver::sentReportField() { return w_.Form1->MyRST; }
FieldEdit* UiDriver::sentNumberField() { return w_.Form1->MyNrEdit; }
FieldEdit* UiDriver::ownLocatorField() { return w_.Form1->EFGEdit; }
FieldEdit* UiDriver::workedCallField() { return w_.Form1->CallEdit; }
FieldEdit* UiDriver::receivedReportField() { return w_.Form1->RST; }
FieldEdit* UiDriver::receivedNumberField() { return w_.Form1->RecNrEdit; }
FieldEdit* UiDriver::receivedLocatorField() { return w_.Form1->RFGEdit; }
QLabel* UiDriver::bandCaption() { return w_.Form1->StaticText1; }
QLabel* UiDriver::dateCaption() { return w_.Form1->StaticText7; }
QLabel* UiDriver::timeCaption() { return w_.Form1->StaticText8; }
QLabel* UiDriver::sentReportCaption() { return w_.Form1->StaticText2; }
QLabel* UiDriver::sentNumberCaption() { return w_.Form1->StaticText3; }
QLabel* UiDriver::ownLocatorCaption() { return w_.Form1->StaticText9; }
QLabel* UiDriver::workedCallCaption() { return w_.Form1->StaticText4; }
QLabel* UiDriver::receivedReportCaption() { return w_.Form1->StaticText5; }
QLabel* UiDriver::receivedNumberCaption() { return w_.Form1->StaticText6; }
QLabel* UiDriver::receivedLocatorCaption() { return w_.Form1->StaticText10; }
QTimer* UiDriver::clockTimer() { return w_.Form1->Timer1; }

QRect UiDriver::placeInClient(const QWidget* w) {
    const QWidget* client = w_.Form1->centralWidget();
    return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
}

bool UiDriver::isWorked(const QString& call) { return w_.Form1->IsWorked(call); }
void UiDriver::toggleRealTime() { w_.Form1->Realtid1Click(); }

QMenu* UiDriver::fileMenu() { return w_.Form1->mnFile; }
QMenu* UiDriver::searchMenu() { return w_.Form1->Search1; }
QMenu* UiDriver::toolsMenu() { return w_.Form1->Tools1; }
QMenu* UiDriver::settingsMenu() { return w_.Form1->Instllningar1; }
QMenu* UiDriver::helpMenu() { return w_.Form1->Help1; }
QAction* UiDriver::newLogAction() { return w_.Form1->New1; }
QAction* UiDriver::openAction() { return w_.Form1->mnOpen; }
QAction* UiDriver::saveAction() { return w_.Form1->mnSave; }
QAction* UiDriver::saveAsAction() { return w_.Form1->SaveAs1; }
QAction* UiDriver::exitAction() { return w_.Form1->mnExit; }
QAction* UiDriver::findAction() { return w_.Form1->Find1; }
QAction* UiDriver::replaceAction() { return w_.Form1->mnReplace1; }
QAction* UiDriver::checkLogAction() { return w_.Form1->Check1; }
QAction* UiDriver::resultAction() { return w_.Form1->Resultat1; }
QAction* UiDriver::fontAction() { return w_.Form1->Fonter1; }
QAction* UiDriver::hintsOffAction() { return w_.Form1->StngPopuphjlpen1; }
QAction* UiDriver::realTimeAction() { return w_.Form1->Realtid1; }
QAction* UiDriver::helpAction() { return w_.Form1->Help2; }
QAction* UiDriver::aboutAction() { return w_.Form1->Om1; }
FindReplaceDialog* UiDriver::findDialog() {
    return w_.Form1->findChild<FindReplaceDialog*>(QStringLiteral("FindDialog1"));
}
FindReplaceDialog* UiDriver::replaceDialog() {
    return w_.Form1->findChild<FindReplaceDialog*>(QStringLiteral("ReplaceDialog1"));
}

bool UiDriver::hintsOn() { return w_.Form1->showHint(); }
bool UiDriver::hintShownFor(const QWidget* w) { return w_.Form1->hintShownFor(w); }

bool UiDriver::confirmDiscard() { return w_.Form1->ConfirmDiscardLog(); }
bool UiDriver::mayEndSession(bool mayAsk) { return w_.Form1->SessionEndQuery(mayAsk); }
QString UiDriver::programProfilePath() { return w_.Form1->CallBookPath; }

} // namespace kvist::testing
