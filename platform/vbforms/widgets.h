#pragma once
// The Qt side of the form runtime, for the forms of a program (never for its game logic):
// forms that load and unload, layout in twips, fonts, and the progress bar's widget.
#include "platform/vbforms/runtime.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <type_traits>
#include <utility>

namespace platform::vbforms {

QFont toQFont(const Font& font);

// Places a control by a design rectangle in twips (left, top, width, height).
void place(QWidget* control, int left, int top, int width, int height);

// A label whose text needs more height at the platform's fonts than its design rectangle
// gives grows to that height, keeping its top edge, or its bottom edge where what lies below
// it must stay clear.
void growToText(QLabel& label, Qt::Edge keptEdge = Qt::TopEdge);

// Creates a control with its caption and font at a design rectangle in twips. A label shows
// its caption as given, never as markup.
template <class W>
W* addControl(QWidget* parent, const QString& caption, const Font& font, int left, int top,
              int width, int height) {
    auto* control = new W(caption, parent);
    if constexpr (std::is_base_of_v<QLabel, W>)
        control->setTextFormat(Qt::PlainText);
    control->setFont(toQFont(font));
    place(control, left, top, width, height);
    return control;
}

// A control whose one line of text the program sets at run time (a name the player typed,
// say): the caption shows exactly as given, an "&" too rather than as an access key, and one
// wider than the control is shortened with an ellipsis instead of running out of it.
template <class Control> class Fitted : public Control {
public:
    Fitted(const QString& caption, QWidget* parent) : Control(parent) {
        if constexpr (std::is_base_of_v<QLabel, Control>)
            this->setTextFormat(Qt::PlainText);
        setCaption(caption);
    }

    void setCaption(const QString& caption) {
        caption_ = caption;
        fit();
    }
    // The whole caption, as given.
    const QString& caption() const { return caption_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Control::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override {
        Control::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fit();
    }

private:
    // Shows as much of the caption as the control has room for.
    void fit();

    QString caption_;
};

// A frame's title ends with an ellipsis where it would come nearer the frame's right edge
// than it starts from its left one.
template <> void Fitted<QGroupBox>::fit();
// A label's line keeps its beginning and its end and drops the middle, clear of the label's
// ends by a space.
template <> void Fitted<QLabel>::fit();

using FittedFrame = Fitted<QGroupBox>;
using FittedLabel = Fitted<QLabel>;

// A top-level form. Load and unload go through its FormSlot; closing the window by its close
// box unloads it.
class Form : public QWidget {
    Q_OBJECT
public:
    // What a form is to the window system.
    enum class Kind {
        // A window of its own, with the window manager's buttons.
        Window,
        // A box opened from another window: it belongs to that window (see
        // platform::forms::openOverActiveWindow), without minimize and maximize buttons.
        Box,
    };

    explicit Form(Kind kind = Kind::Window);

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    // Sets the client area from a design size in twips.
    void setClientTwips(int width, int height);

    // A box opens over the window it is opened from, and belongs to it.
    void showModeless();
    // Shows the form application-modal and returns once the program hides or unloads it (at
    // once under testing::setModalShowsReturnAtOnce); minimized, it is still shown.
    void showModal();

    // Set by the slot that loaded the form: what closing the window does.
    void setUnloadAction(std::function<void()> unload) { unload_ = std::move(unload); }

    // A box's keys: with a default button Enter clicks the button that has the focus, else
    // the default one; Esc clicks the cancel button. A form without them leaves the keys alone.
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
    void setCancelButton(QPushButton* button) { cancelButton_ = button; }

signals:
    // The program hid the form.
    void hidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kind kind_;
    std::function<void()> unload_;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
};

// Where a form lives while it is loaded: loading an unloaded form creates it and runs its
// Form_Load; unloading runs Form_Unload and removes it; unloading an unloaded form does
// nothing. The form is deleted once control returns to the event loop, so a form may unload
// itself from its own event handlers.
template <class F> class FormSlot {
public:
    // afterUnload runs once the form has been unloaded.
    explicit FormSlot(std::function<void()> afterUnload = {})
        : afterUnload_(std::move(afterUnload)) {}
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;
    ~FormSlot() { delete form_.data(); }

    template <class... Args> F& load(Args&&... args) {
        if (!form_) {
            form_ = new F(std::forward<Args>(args)...);
            form_->setUnloadAction([this] { unload(); });
            form_->Form_Load();
        }
        return *form_;
    }
    void unload() {
        if (!form_)
            return;
        F* form = form_.data();
        form_ = nullptr;
        form->Form_Unload();
        form->setUnloadAction({});
        form->hide();
        form->deleteLater();
        if (afterUnload_)
            afterUnload_();
    }
    bool loaded() const { return !form_.isNull(); }
    F* get() const { return form_.data(); }
    F* operator->() const { return form_.data(); }

private:
    QPointer<F> form_;
    std::function<void()> afterUnload_;
};

// Shows a ProgressBar and repaints at once on every change, so a sweep that runs without
// yielding to the event loop is still seen step by step.
class ProgressBarView : public QProgressBar {
public:
    ProgressBarView(ProgressBar& bar, QWidget* parent);
    ~ProgressBarView() override;

private:
    ProgressBar& bar_;
};

} // namespace platform::vbforms
