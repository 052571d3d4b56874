// Builds the controls of a form the way the program's windows always have
// them: each control named (for the program and for screen readers), placed
// at fixed pixels or left to a layout, with its caption and hint; the hint is
// what a screen reader gives as the control's description. A form's building then reads as the list
// of its controls; what is special about one control stays beside it.
#pragma once

#include "platform/control_name.h"

#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <concepts>
#include <initializer_list>
#include <type_traits>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvist {

class FieldEdit;

class FormBuilder {
  public:
    // The controls become children of `form`.
    explicit FormBuilder(QWidget* form) : form_(form) {}

    // A control of the name's type, or of the type given first (one derived
    // from it), named; placed at `place` unless that is empty. It is a child
    // of `parent` (a group box of the form) when one is given.
    template <typename Type = void, typename Named>
    auto* add(ControlName<Named> name, const QRect& place = QRect(), QWidget* parent = nullptr) {
        using Control = std::conditional_t<std::is_void_v<Type>, Named, Type>;
        static_assert(std::derived_from<Control, Named>);
        auto* c = new Control(parent ? parent : form_);
        setUp(c, name.name(), name.spokenName(), place);
        return c;
    }
    // A control made elsewhere (one that needs more to be made), named and
    // placed as `add` does.
    template <typename Control, typename Named>
    Control* adopt(Control* c, ControlName<Named> name, const QRect& place = QRect()) {
        static_assert(std::derived_from<Control, Named>);
        setUp(c, name.name(), name.spokenName(), place);
        return c;
    }
    // Names a control of a form built without a builder, as `add` does.
    template <typename Control, typename Named>
    static Control* name(Control* c, ControlName<Named> name) {
        static_assert(std::derived_from<Control, Named>);
        setUp(c, name.name(), name.spokenName(), QRect());
        return c;
    }

    // An edit field holding `text`, with `hint` as its tooltip.
    FieldEdit* field(ControlName<FieldEdit> name, const QRect& place, const QString& text = {},
                     const QString& hint = {});
    // A pick list of `items` that takes no typing, with none of them chosen;
    // the mouse wheel turns it only while it has the focus.
    QComboBox* list(ControlName<QComboBox> name, const QRect& place, const QStringList& items,
                    const QString& hint = {}, QComboBox* made = nullptr);
    // A caption at `at`, as large as its text; its access key leads to `buddy`,
    // and a screen reader speaks `buddy` by it.
    QLabel* label(const QString& text, QPoint at, QWidget* buddy = nullptr);
    // A named caption at `at`, as large as its text.
    QLabel* label(ControlName<QLabel> name, const QString& text, QPoint at,
                  const QString& hint = {});
    // A named label filling `place`.
    QLabel* label(ControlName<QLabel> name, const QString& text, const QRect& place);
    // A caption for a layout; its access key leads to `buddy`, and a screen
    // reader speaks `buddy` by it.
    QLabel* caption(const QString& text, QWidget* buddy);
    // A push button, with one of the style's standard icons when `icon` is
    // given.
    QPushButton* button(ControlName<QPushButton> name, const QString& text,
                        const QRect& place = QRect(),
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase);
    QRadioButton* radio(ControlName<QRadioButton> name, const QString& text,
                        const QRect& place = QRect(), QWidget* parent = nullptr);

    // Tab goes from each control to the next in `order`.
    static void tabOrder(std::initializer_list<QWidget*> order);

  private:
    static void setUp(QWidget* c, const QString& name, const QString& spoken, const QRect& place);

    QWidget* form_;
};

} // namespace kvist
