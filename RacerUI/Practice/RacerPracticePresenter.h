#pragma once
// The practice screen's presenter as QML sees it: every text, flag and size of the screen as
// a property, the child's actions as invokable methods. It follows the practice model
// and re-reads everything on any change (`changed`). The rules live in
// PracticeScreenPresenter; this only carries them across.

#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Practice/PracticeScreenPresenter.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {

class RacerPracticePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::PracticeModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool inputEnabled READ inputEnabled WRITE setInputEnabled NOTIFY changed)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    Q_PROPERTY(bool shortScreen READ shortScreen WRITE setShortScreen NOTIFY changed)
    Q_PROPERTY(bool systemReducedMotion READ systemReducedMotion WRITE setSystemReducedMotion NOTIFY changed)
    // The screen's own size, and the scale of the regular arrangement it gives (1 up to 1.5).
    Q_PROPERTY(double roomWidth READ roomWidth WRITE setRoomWidth NOTIFY roomChanged)
    Q_PROPERTY(double roomHeight READ roomHeight WRITE setRoomHeight NOTIFY roomChanged)
    Q_PROPERTY(double roomScale READ roomScale NOTIFY changed)

    Q_PROPERTY(QString arrangement READ arrangement NOTIFY changed)  // noChoices, compact, regular
    Q_PROPERTY(QString theme READ theme NOTIFY modelChanged)  // the edition: street or space
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    Q_PROPERTY(bool showsSubtitle READ showsSubtitle NOTIFY changed)
    Q_PROPERTY(bool showsStreakChip READ showsStreakChip NOTIFY changed)
    Q_PROPERTY(QString streakText READ streakText NOTIFY changed)
    Q_PROPERTY(QString streakAccessibilityLabel READ streakAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(bool showsSavedProblemNote READ showsSavedProblemNote NOTIFY changed)

    Q_PROPERTY(QString cardState READ cardState NOTIFY changed)  // problem, stalled, loading
    Q_PROPERTY(QString problemLine READ problemLine NOTIFY changed)
    Q_PROPERTY(QString problemAccessibilityLabel READ problemAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(double problemLinePadding READ problemLinePadding NOTIFY changed)
    Q_PROPERTY(QString answerText READ answerText NOTIFY changed)
    Q_PROPERTY(bool answerIsPlaceholder READ answerIsPlaceholder NOTIFY changed)
    Q_PROPERTY(QString answerAccessibilityValue READ answerAccessibilityValue NOTIFY changed)
    Q_PROPERTY(double answerBorderWidth READ answerBorderWidth NOTIFY changed)
    Q_PROPERTY(bool showAnswerEnabled READ showAnswerEnabled NOTIFY changed)

    Q_PROPERTY(double keyHeight READ keyHeight NOTIFY changed)
    Q_PROPERTY(double keySpacing READ keySpacing NOTIFY changed)
    // Rows of keys; each key: kind ("digit", "delete", "submit"), digit, text, symbol,
    // accessibilityLabel, identifier, hero, enabled.
    Q_PROPERTY(QVariantList keypadRows READ keypadRows NOTIFY changed)
    Q_PROPERTY(QString keypadAccessibilityLabel READ keypadAccessibilityLabel NOTIFY changed)
    // The equipped keypad look's {face, digit, edge}, or nothing for the usual keys; the
    // equipped meter skin (a CosmeticDefinition), or nothing.
    Q_PROPERTY(QVariant keypadColours READ keypadColours NOTIFY changed)
    Q_PROPERTY(QVariant meterSkin READ meterSkin NOTIFY changed)
    Q_PROPERTY(bool keyCaptureActive READ keyCaptureActive NOTIFY changed)
    // Changes with every new problem or typed key, so the key capture re-checks its focus.
    Q_PROPERTY(QString captureKey READ captureKey NOTIFY changed)

    Q_PROPERTY(bool hasFeedback READ hasFeedback NOTIFY changed)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY changed)
    Q_PROPERTY(QString feedbackSymbol READ feedbackSymbol NOTIFY changed)
    Q_PROPERTY(bool feedbackEditionInk READ feedbackEditionInk NOTIFY changed)
    Q_PROPERTY(bool hasRewardLine READ hasRewardLine NOTIFY changed)
    Q_PROPERTY(QString rewardLine READ rewardLine NOTIFY changed)

    Q_PROPERTY(bool hasPop READ hasPop NOTIFY changed)
    Q_PROPERTY(QString popText READ popText NOTIFY changed)
    Q_PROPERTY(double popOffset READ popOffset NOTIFY changed)
    // Where each run of the pop starts before it rises to popOffset.
    Q_PROPERTY(double popStartOffset READ popStartOffset NOTIFY changed)
    Q_PROPERTY(double popOpacity READ popOpacity NOTIFY changed)
    Q_PROPERTY(double popRiseSeconds READ popRiseSeconds NOTIFY changed)
    Q_PROPERTY(qint64 popRun READ popRun NOTIFY changed)
    Q_PROPERTY(bool celebrating READ celebrating NOTIFY changed)
    Q_PROPERTY(QString meterFullText READ meterFullText NOTIFY changed)
    Q_PROPERTY(QString meterFullSymbol READ meterFullSymbol NOTIFY changed)

    Q_PROPERTY(QString coinText READ coinText NOTIFY changed)
    Q_PROPERTY(QString coinAccessibilityLabel READ coinAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(double chargeUnits READ chargeUnits NOTIFY changed)
    Q_PROPERTY(double fullMark READ fullMark NOTIFY changed)
    Q_PROPERTY(bool showsRaceButton READ showsRaceButton NOTIFY changed)
    Q_PROPERTY(QString raceHint READ raceHint NOTIFY changed)

    Q_PROPERTY(bool showsChoicesButton READ showsChoicesButton NOTIFY changed)
    Q_PROPERTY(bool choicesEnabled READ choicesEnabled NOTIFY changed)
    Q_PROPERTY(QString choicesSymbol READ choicesSymbol NOTIFY changed)
    Q_PROPERTY(QString choicesName READ choicesName NOTIFY changed)
    Q_PROPERTY(QString choicesLevel READ choicesLevel NOTIFY changed)
    Q_PROPERTY(QString choicesAccessibilityValue READ choicesAccessibilityValue NOTIFY changed)
    Q_PROPERTY(bool showsChoices READ showsChoices NOTIFY changed)
    // Each operation: operation, level (the target), symbol, name, accessibilityLabel,
    // identifier, current, badge, hint. Each level: level, name, identifier, current, badge, hint.
    Q_PROPERTY(QVariantList operationChoices READ operationChoices NOTIFY changed)
    Q_PROPERTY(QVariantList levelChoices READ levelChoices NOTIFY changed)
    Q_PROPERTY(bool settingsEnabled READ settingsEnabled NOTIFY changed)

public:
    explicit RacerPracticePresenter(QObject* parent = nullptr);
    // With its own scheduler (tests); the scheduler outlives the presenter.
    RacerPracticePresenter(PracticeModel& model, PracticeScheduler& scheduler, QObject* parent = nullptr);
    ~RacerPracticePresenter() override;

    PracticeModel* model() const { return model_; }
    void setModel(PracticeModel* model);
    // The rules behind the properties; none without a model.
    PracticeScreenPresenter* screen() const { return screen_.get(); }

    bool inputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool value);
    bool compact() const { return compact_; }
    void setCompact(bool value);
    bool shortScreen() const { return shortScreen_; }
    void setShortScreen(bool value);
    bool systemReducedMotion() const { return systemReducedMotion_; }
    void setSystemReducedMotion(bool value);
    double roomWidth() const { return roomWidth_; }
    void setRoomWidth(double value);
    double roomHeight() const { return roomHeight_; }
    void setRoomHeight(double value);
    double roomScale() const;

    QString arrangement() const;
    QString theme() const;
    bool reducedMotion() const;
    bool showsSubtitle() const;
    bool showsStreakChip() const;
    QString streakText() const;
    QString streakAccessibilityLabel() const;
    bool showsSavedProblemNote() const;
    QString cardState() const;
    QString problemLine() const;
    QString problemAccessibilityLabel() const;
    double problemLinePadding() const;
    QString answerText() const;
    bool answerIsPlaceholder() const;
    QString answerAccessibilityValue() const;
    double answerBorderWidth() const;
    bool showAnswerEnabled() const;
    double keyHeight() const;
    double keySpacing() const;
    QVariantList keypadRows() const;
    QString keypadAccessibilityLabel() const;
    QVariant keypadColours() const;
    QVariant meterSkin() const;
    bool keyCaptureActive() const;
    QString captureKey() const;
    bool hasFeedback() const;
    QString feedbackText() const;
    QString feedbackSymbol() const;
    bool feedbackEditionInk() const;
    bool hasRewardLine() const;
    QString rewardLine() const;
    bool hasPop() const;
    QString popText() const;
    double popOffset() const;
    double popStartOffset() const;
    double popOpacity() const;
    double popRiseSeconds() const;
    qint64 popRun() const;
    bool celebrating() const;
    QString meterFullText() const;
    QString meterFullSymbol() const;
    QString coinText() const;
    QString coinAccessibilityLabel() const;
    double chargeUnits() const;
    double fullMark() const;
    bool showsRaceButton() const;
    QString raceHint() const;
    bool showsChoicesButton() const;
    bool choicesEnabled() const;
    QString choicesSymbol() const;
    QString choicesName() const;
    QString choicesLevel() const;
    QString choicesAccessibilityValue() const;
    bool showsChoices() const;
    QVariantList operationChoices() const;
    QVariantList levelChoices() const;
    bool settingsEnabled() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // An on-screen key: "digit" with its digit, "delete" or "submit".
    Q_INVOKABLE void pressKey(const QString& kind, int digit = 0);
    // A hardware key; true when it was a practice key (taken), false to pass it on.
    Q_INVOKABLE bool pressKeyEvent(int key, int modifiers, const QString& text);
    Q_INVOKABLE void showAnswer();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void race();
    Q_INVOKABLE void openChoices();
    Q_INVOKABLE void closeChoices();
    // A tap in the practice settings: the operation and level raw names.
    Q_INVOKABLE void choose(const QString& operation, const QString& level);

signals:
    void modelChanged();
    void changed();
    void roomChanged();

private:
    void attach();
    void refresh();
    // Hands the size to the rules; the screen is read again only when its scale changed.
    void applyRoom();

    QPointer<PracticeModel> model_;
    std::unique_ptr<QtPracticeScheduler> ownScheduler_;
    PracticeScheduler* scheduler_ = nullptr;
    std::unique_ptr<PracticeScreenPresenter> screen_;
    QList<QMetaObject::Connection> connections_;
    bool inputEnabled_ = true;
    bool compact_ = false;
    bool shortScreen_ = false;
    bool systemReducedMotion_ = false;
    double roomWidth_ = 0;
    double roomHeight_ = 0;
};

}  // namespace RacerUI
