#pragma once
// Runs an action once a window has been shown, from the event loop that shows it: a modal
// dialog's own loop is running when the action looks at it (and may close it), however long the
// dialog took to build. A test that waits this way asks no timer to fire at the right moment.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class TWhenShown : public QObject {
  public:
    // The first window of kind TWindow that is shown (a dialog the test cannot name beforehand).
    template <class TWindow>
    static std::function<QWidget*(QObject*)> AnyWindow() {
        return [](QObject* o) -> QWidget* {
            auto* w = qobject_cast<TWindow*>(o);
            return w != nullptr && w->isWindow() ? w : nullptr;
        };
    }
    // Exactly this window.
    static std::function<QWidget*(QObject*)> Window(QWidget* window) {
        return [window](QObject* o) { return o == window ? window : nullptr; };
    }

    TWhenShown(std::function<QWidget*(QObject*)> match, std::function<void(QWidget*)> action)
        : match_(std::move(match)), action_(std::move(action)) {
        qApp->installEventFilter(this);
    }
    bool shown = false;  // the action ran

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || posted_) return false;
        QWidget* window = match_(watched);
        if (window == nullptr) return false;
        posted_ = true;
        QPointer<QWidget> alive(window);
        QTimer::singleShot(0, this, [this, alive] {
            if (!alive) return;
            shown = true;
            action_(alive);
        });
        return false;
    }

  private:
    std::function<QWidget*(QObject*)> match_;
    std::function<void(QWidget*)> action_;
    bool posted_ = false;
};
