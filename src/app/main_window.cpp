#include "app/main_window.h"

#include "entry/date_list.h"
#include "platform/dialogs.h"
#include "platform/editor_lines.h"
#include "platform/error_guard.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace kvist {

namespace {

// Fonts of the window as designed.
QFont sansFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

QFont courierFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(8);
    return f;
}

constexpr int kClientWidth = 685;
constexpr int kClientHeight = 320;
constexpr int kRowTop = 258;
constexpr int kLabelTop = 280;

} // namespace

TForm1::TForm1(Dialogs& dialogs, const Clock& clock, const AppPaths& paths, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), clock_(clock), paths_(paths) {
    setObjectName(QStringLiteral("Form1"));
    setFont(sansFont());
    createControls();
    createMenus();
    lines_ = std::make_unique<EditorLines>(Memo1);
    move(262, 107);
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    FormCreate();
    wireEntry();
    wireHeader();
    wireFiles();
    wireCheck();
    wireSearch();
    wireFont();
    wireHelp();
}

TForm1::~TForm1() = default;

void TForm1::setForms(TForm2* f2, TForm3* f3, TForm4* f4, TForm5* f5, TForm6* f6) {
    Form2 = f2;
    Form3 = f3;
    Form4 = f4;
    Form5 = f5;
    Form6 = f6;
}

void TForm1::createControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);

    Memo1 = new QPlainTextEdit(client_);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 665, 233);
    Memo1->setFont(courierFont());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1->setPlainText(toQ(kStartOfLog));
    Memo1->setToolTip(QStringLiteral(
        "Loggen kan editeras. Klicka, markera och ändra. Använd gärna \"Sök\" eller \"Ersätt\""));

    Xradn = new FieldEdit(client_);
    Xradn->setObjectName(QStringLiteral("Xradn"));
    Xradn->setGeometry(0, 233, 664, 22);
    Xradn->setReadOnly(true);
    Xradn->setAutoSelect(false);
    Xradn->setFocusPolicy(Qt::ClickFocus);
    Xradn->setFont(courierFont());
    {
        QPalette p = Xradn->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        Xradn->setPalette(p);
    }
    Xradn->setToolTip(QStringLiteral("Exempel"));
    Xradn->setText(QStringLiteral("QSO:  7000 CW 2007-03-18 1408 XZ9K          599   10 KO18RR "
                                  "XX0ZZQ        599   08 JO77QQ  "));

    auto combo = [this](const char* name, int left, int width, const QString& hint,
                        QComboBox* c = nullptr) {
        if (!c)
            c = new QComboBox(client_);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(left, kRowTop, width, 22);
        c->setEditable(false);
        c->setToolTip(hint);
        return c;
    };
    auto edit = [this](const char* name, int left, int width, const QString& text,
                       const QString& hint) {
        auto* e = new FieldEdit(client_);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(left, kRowTop, width, 21);
        e->setText(text);
        e->setToolTip(hint);
        return e;
    };

    BandEdit = combo("BandEdit", 9, 57,
                     QStringLiteral("Välj frekvens med F1/F2 eller vänsterklick och Pil Upp/Ned"));
    BandEdit->setFont(courierFont());
    BandEdit->addItems({toQ(kBand40), toQ(kBand80)});
    BandEdit->setCurrentIndex(-1);

    MyMod = new QLabel(QStringLiteral("CW"), client_);
    MyMod->setObjectName(QStringLiteral("MyMod"));
    MyMod->setGeometry(67, kRowTop + 3, 22, 16);

    DateEdit = combo("DateEdit", 92, 86,
                     QStringLiteral("Välj rätt datum med vänsterklick och Pil Upp/Ned"),
                     new DateList(clock_, client_));

    TimeEdit = edit("TimeEdit", 177, 36, QStringLiteral("1400"),
                    QStringLiteral("Ändra tid i UTC med + och - tangenterna eller Pil Upp/Ner"));

    Mycallsign = new QLabel(QStringLiteral("Mycallsign"), client_);
    Mycallsign->setObjectName(QStringLiteral("Mycallsign"));
    Mycallsign->setGeometry(214, kRowTop, 68, 21);
    Mycallsign->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    {
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setPixelSize(13);
        Mycallsign->setFont(f);
        Mycallsign->setAutoFillBackground(true);
        QPalette p = Mycallsign->palette();
        p.setColor(QPalette::Window, p.color(QPalette::HighlightedText));
        Mycallsign->setPalette(p);
    }
    Mycallsign->setToolTip(QStringLiteral("Egen signal"));

    MyRST = edit("MyRST", 308, 33, QStringLiteral("599"),
                 QStringLiteral("Sänd RS(T). Dubbelklicka och ändra vid behov"));
    MyNrEdit = edit(
        "MyNrEdit", 344, 27, QStringLiteral("1"),
        QStringLiteral("Sänt löpnummer uppräknas automatiskt. Dubbelklicka och ändra vid behov"));
    EFGEdit = edit("EFGEdit", 369, 54, QString(), QStringLiteral("Egen lokator"));
    EFGEdit->setReadOnly(true);
    EFGEdit->setFocusPolicy(Qt::ClickFocus);
    EFGEdit->setUpperCase(true);
    {
        QFont f = EFGEdit->font();
        f.setBold(true);
        EFGEdit->setFont(f);
    }
    CallEdit = edit("CallEdit", 425, 84, QString(), QStringLiteral("Mottagen anropssignal"));
    RST = edit("RST", 516, 33, QStringLiteral("599"),
               QStringLiteral("Mottagen RS(T). Dubbelklicka och ändra vid behov"));
    RecNrEdit = edit("RecNrEdit", 555, 25, QString(), QStringLiteral("Mottaget löpnummer"));
    RFGEdit = edit("RFGEdit", 581, 84, QStringLiteral(" "), QStringLiteral("Mottagen lokator"));
    RFGEdit->setUpperCase(true);

    auto label = [this](const char* name, const QString& text, int left, const QString& hint) {
        auto* l = new QLabel(text, client_);
        l->setObjectName(QLatin1String(name));
        l->move(left, kLabelTop);
        l->adjustSize();
        if (!hint.isEmpty())
            l->setToolTip(hint);
        return l;
    };
    StaticText1 = label("StaticText1", QStringLiteral("Frekvens"), 9,
                        QStringLiteral("Använt Frekvensband"));
    StaticText7 = label("StaticText7", QStringLiteral("Datum"), 91, QString());
    StaticText8 = label("StaticText8", QStringLiteral("Tid"), 176, QStringLiteral("Tid [UTC]"));
    StaticText2 = label("StaticText2", QStringLiteral("RST"), 309, QStringLiteral("Sänt RS(T)"));
    StaticText3 = label("StaticText3", QStringLiteral("Nr"), 344, QStringLiteral("Sänt Nr"));
    StaticText9 = label("StaticText9", QStringLiteral("Egen LOC"), 368, QStringLiteral("LOCator"));
    StaticText4 = label("StaticText4", QStringLiteral("Körd station"), 427,
                        QStringLiteral("Mottagen Anropssignal"));
    StaticText5 = label("StaticText5", QStringLiteral("RST"), 516,
                        QStringLiteral("Mottagen RS(T)"));
    StaticText6 = label("StaticText6", QStringLiteral("Nr"), 555, QStringLiteral("Mottaget Nr"));
    StaticText10 = label("StaticText10", QStringLiteral("Mottagen LOC"), 581, QString());

    // Tab order: the entry row, then the log view.
    QWidget* order[] = {BandEdit, DateEdit, TimeEdit, MyRST,     MyNrEdit,
                        CallEdit, RST,      RecNrEdit, RFGEdit, Memo1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    StatusBar1 = new PanelStatusBar({75, 303, 50}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // Every control with a hint answers to the window's hint setting.
    for (QWidget* w : client_->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            w->installEventFilter(this);
    for (FieldEdit* e : {TimeEdit, MyNrEdit, CallEdit, RecNrEdit, RFGEdit})
        e->installEventFilter(this);
}

void TForm1::createMenus() {
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        menu->addAction(a);
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    mnFile = bar->addMenu(QStringLiteral("Arkiv"));
    mnFile->setObjectName(QStringLiteral("mnFile"));
    New1 = item(mnFile, "New1", QStringLiteral("Ny Logg"));
    mnOpen = item(mnFile, "mnOpen", QStringLiteral("Öppna..."));
    mnSave = item(mnFile, "mnSave", QStringLiteral("&Spara"));
    SaveAs1 = item(mnFile, "SaveAs1", QStringLiteral("Spara som..."));
    separator(mnFile, "N1");
    mnExit = item(mnFile, "mnExit", QStringLiteral("Avsluta"));

    Search1 = bar->addMenu(QStringLiteral("&Sök"));
    Search1->setObjectName(QStringLiteral("Search1"));
    Find1 = item(Search1, "Find1", QStringLiteral("Sök..."));
    mnReplace1 = item(Search1, "mnReplace1", QStringLiteral("Ersätt..."));

    Tools1 = bar->addMenu(QStringLiteral("Verktyg"));
    Tools1->setObjectName(QStringLiteral("Tools1"));
    Check1 = item(Tools1, "Check1", QStringLiteral("Kolla Loggen"));
    Resultat1 = item(Tools1, "Resultat1", QStringLiteral("Resultat"));

    Instllningar1 = bar->addMenu(QStringLiteral("Inställningar"));
    Instllningar1->setObjectName(QStringLiteral("Instllningar1"));
    Fonter1 = item(Instllningar1, "Fonter1", QStringLiteral("Teckensnitt..."));
    separator(Instllningar1, "N3");
    StngPopuphjlpen1 =
        item(Instllningar1, "StngPopuphjlpen1", QStringLiteral("Stäng Popup hjälpen"));
    Realtid1 = item(Instllningar1, "Realtid1", QStringLiteral("Realtid"));
    Realtid1->setCheckable(true);
    Realtid1->setChecked(false);

    Help1 = bar->addMenu(QStringLiteral("Hjälp"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help2 = item(Help1, "Help2", QStringLiteral("Hjälp"));
    separator(Help1, "N2");
    Om1 = item(Help1, "Om1", QStringLiteral("Om..."));

    // A command is usable once its group binds it.
    for (QAction* a : {New1, mnOpen, mnSave, SaveAs1, mnExit, Find1, mnReplace1, Check1,
                       Resultat1, Fonter1, Realtid1, Help2, Om1})
        a->setEnabled(false);
    bind(StngPopuphjlpen1, &TForm1::StngPopuphjlpen1Click);
}

void TForm1::FormCreate() {
    setWindowTitle(toQ(kProgramTitle));
    CallEdit->setMaxLength(14);
    MyNrEdit->setMaxLength(4);
    RecNrEdit->setMaxLength(4);
    CallBookPath = paths_.programFolder + QStringLiteral("CallBook.dat");
    LogSaved = true;
}

void TForm1::StngPopuphjlpen1Click() { setShowHint(false); }

bool TForm1::hintShownFor(const QWidget* w) const {
    return showHint_ || w == TimeEdit || w == MyRST;
}

bool TForm1::run(const std::function<void()>& handler) { return guarded(dialogs_, this, handler); }

void TForm1::bind(QAction* action, void (TForm1::*handler)()) {
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, handler] { run([&] { (this->*handler)(); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && !hintShownFor(w))
            return true;
        break;
    }
    case QEvent::KeyPress:
        if (watched == Memo1 &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::InsertLineSeparator)) {
            // The editor would break the line only on screen: the log text
            // and the file would get one line with a stray character in it.
            // A log has only real line breaks.
            QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                            QStringLiteral("\r"));
            return entryKeyEvent(watched, &plain);
        }
        return entryKeyEvent(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return entryKeyEvent(watched, static_cast<QKeyEvent*>(event));
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    // Characters that reach the window itself, not a field.
    if (e->text().size() == 1) {
        QChar c = e->text().at(0);
        run([&] { CallEditKeyPress(c); });
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    bool canClose = false;
    run([&] { canClose = FormCloseQuery(); });
    if (canClose)
        e->accept();
    else
        e->ignore();
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The log view and the example line follow the window's width.
    const int w = client_->width();
    Memo1->resize(std::max(0, w - (kClientWidth - 665)), Memo1->height());
    Xradn->resize(std::max(0, w - (kClientWidth - 664)), Xradn->height());
}

} // namespace kvist
