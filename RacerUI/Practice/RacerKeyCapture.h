#pragma once
// An invisible item of the practice screen that takes answers from the hardware keyboard.
// While active it holds the keyboard focus, hands every practice key to the presenter and
// lets every other key pass on; after a left click anywhere in its window it takes the focus
// back once the click was handled (so the clicked button still acts); while Tab rests on one of
// the screen's buttons, a typed digit or Backspace still reaches the answer and brings the focus
// back; when it turns inactive it gives the focus up. It draws nothing and is not exposed to
// accessibility.

#include "RacerUI/Practice/RacerPracticePresenter.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RacerKeyCapture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Not read: any change (a new problem, a typed key) re-checks the focus.
    Q_PROPERTY(QString updateKey READ updateKey WRITE setUpdateKey NOTIFY updateKeyChanged)
    Q_PROPERTY(RacerUI::RacerPracticePresenter* presenter READ presenter WRITE setPresenter NOTIFY presenterChanged)

public:
    explicit RacerKeyCapture(QQuickItem* parent = nullptr);
    ~RacerKeyCapture() override;

    bool active() const { return active_; }
    void setActive(bool value);
    QString updateKey() const { return updateKey_; }
    void setUpdateKey(const QString& value);
    RacerPracticePresenter* presenter() const { return presenter_; }
    void setPresenter(RacerPracticePresenter* value);

    // Takes, keeps or gives up the focus; `force` takes it even from another item.
    void updateFocus(bool force);

signals:
    void activeChanged();
    void updateKeyChanged();
    void presenterChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);
    void queueFocus(bool force);

    bool active_ = false;
    QString updateKey_;
    QPointer<RacerPracticePresenter> presenter_;
    QPointer<QQuickWindow> watched_;
};

}  // namespace RacerUI
