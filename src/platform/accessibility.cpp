#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QRegularExpression>
#include <QWidget>

namespace kvist {

namespace {

constexpr char kSpokenState[] = "spokenState";

// The notice as a screen reader sees it: a notification whose name is what
// it says.
class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* noticeFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("kvist::SpokenNotice") && object && object->isWidgetType())
        return new NoticeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void tell(QObject* control, QAccessible::Event what) {
    QAccessibleEvent event(control, what);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void setSpokenState(QWidget* control, const QString& state, bool sayIt) {
    if (spokenState(control) == state)
        return;
    control->setProperty(kSpokenState, state);
    const QString hint = control->toolTip();
    QString description;
    if (!state.isEmpty())
        description = hint.isEmpty() ? state : state + QStringLiteral(". ") + hint;
    // An empty description is the hint again. The change goes out as an
    // accessibility event by itself.
    control->setAccessibleDescription(description);
    // Not every screen reader speaks a changed description (Orca 43 cannot
    // read the one Qt 6.4 sends): the new state of the control in use is
    // also said aloud.
    if (sayIt && control->hasFocus())
        announce(control, state);
}

QString spokenState(const QWidget* control) {
    return control->property(kSpokenState).toString();
}

void tellChoice(QComboBox* list) {
    // An editable list's text is read from its field already.
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list](const QString& text) {
        if (!list->isEditable())
            setSpokenState(list, text);
    });
}

void tieCaption(QLabel* caption, QWidget* field) {
    caption->setBuddy(field);
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(caption->text()
                                     .remove(QLatin1Char('&'))
                                     .remove(QRegularExpression(QStringLiteral(":$"))));
    caption->setAccessibleName(field->accessibleName());
}

SpokenNotice::SpokenNotice(QWidget* parent) : QLabel(parent) {
    static const bool installed = (QAccessible::installFactory(noticeFactory), true);
    (void)installed;
    setObjectName(QStringLiteral("spokenNotice"));
    setTextFormat(Qt::PlainText);
    // Seen by screen readers only: the panels beside it show the same.
    setFixedSize(0, 0);
}

void SpokenNotice::say(const QString& text) {
    setText(text); // the new name goes out by itself
    // Shown anew, as a notification that appears: the screen reader speaks it.
    tell(this, QAccessible::ObjectShow);
    emit said(text);
}

void announce(const QWidget* from, const QString& text) {
    if (!from || text.isEmpty())
        return;
    if (auto* notice = from->window()->findChild<SpokenNotice*>())
        notice->say(text);
}

} // namespace kvist
