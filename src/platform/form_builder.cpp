/*
 * Creates or takes over the controls of one form and gives them their text, tooltip or icon. `add`
 * and `adopt` both end in `setUp`, and the methods here finish the control that comes back.
 * Captions without a name skip that route and are made directly as children of `form_`. The
 * builder remembers nothing but the form, so the order of calls is free, except that a buddy must
 * exist before its caption and `tabOrder` needs its controls already made.
 */
#include "platform/form_builder.h"

#include "platform/accessibility.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kvist {

void FormBuilder::setUp(QWidget* c, const QString& name, const QString& spoken,
                        const QRect& place) {
    c->setObjectName(name);
    if (!spoken.isEmpty())
        c->setAccessibleName(spoken);
    if (auto* list = qobject_cast<QComboBox*>(c))
        tellChoice(list);
    // A default `QRect` is empty and leaves the geometry to a layout; so does one whose width or
    // height is zero.
    if (!place.isEmpty())
        c->setGeometry(place);
}

FieldEdit* FormBuilder::field(ControlName<FieldEdit> name, const QRect& place, const QString& text,
                              const QString& hint) {
    auto* e = add(name, place);
    e->setText(text);
    if (!hint.isEmpty())
        e->setToolTip(hint);
    return e;
}

QComboBox* FormBuilder::list(ControlName<QComboBox> name, const QRect& place,
                             const QStringList& items, const QString& hint, QComboBox* made) {
    // `made` is named and placed but gets no new parent here, so it must already belong to the
    // form.
    QComboBox* c = made ? adopt(made, name, place) : add(name, place);
    c->setEditable(false);
    c->addItems(items);
    // The first item added to an empty combo box becomes the current one, so the choice is cleared
    // after the items are in.
    c->setCurrentIndex(-1);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    wheelOnlyWhenFocused(c);
    return c;
}

QLabel* FormBuilder::label(const QString& text, QPoint at, QWidget* buddy) {
    auto* l = new QLabel(text, form_);
    l->move(at);
    l->adjustSize();
    if (buddy)
        tieCaption(l, buddy);
    return l;
}

QLabel* FormBuilder::label(ControlName<QLabel> name, const QString& text, QPoint at,
                           const QString& hint) {
    QLabel* l = label(text, at);
    l->setObjectName(name.name());
    if (!hint.isEmpty())
        l->setToolTip(hint);
    return l;
}

QLabel* FormBuilder::label(ControlName<QLabel> name, const QString& text, const QRect& place) {
    QLabel* l = add(name, place);
    l->setText(text);
    return l;
}

QLabel* FormBuilder::caption(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, form_);
    tieCaption(l, buddy);
    return l;
}

QPushButton* FormBuilder::button(ControlName<QPushButton> name, const QString& text,
                                 const QRect& place, QStyle::StandardPixmap icon) {
    QPushButton* b = add(name, place);
    b->setText(text);
    // `SP_CustomBase` is the default argument and stands for no icon.
    if (icon != QStyle::SP_CustomBase)
        b->setIcon(form_->style()->standardIcon(icon));
    return b;
}

QRadioButton* FormBuilder::radio(ControlName<QRadioButton> name, const QString& text,
                                 const QRect& place, QWidget* parent) {
    QRadioButton* r = add(name, place, parent);
    r->setText(text);
    return r;
}

void FormBuilder::tabOrder(std::initializer_list<QWidget*> order) {
    // Links neighbours from front to back: {a, b, c} sets a to b, then b to c. A single control
    // has no neighbour and sets nothing.
    for (auto it = order.begin(); it + 1 < order.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
}

} // namespace kvist
