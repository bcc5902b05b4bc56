/*
 * Carries the practice screen's state to QML and QML's actions back. Settings from QML are kept in
 * fields here and passed to a PracticeScreenPresenter, which exists only while a model is set and
 * does the deciding. Signals of the model run through refresh, which updates that screen first and
 * then emits changed, so that bound properties are read again. Getters compute their value on each
 * read and give a fixed fallback when there is no screen, while actions then do nothing.
 */
#include "RacerUI/Practice/RacerPracticePresenter.h"

#include <QVariantMap>

#include "RacerUI/Kit/MeterColours.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Practice/PracticeKeyCapture.h"

namespace RacerUI {

namespace {

// These names are the ones pressKey accepts, so QML can hand the kind of a tapped key straight
// back.
QString keyKind(const RacerPracticeKey& key) {
    switch (key.kind) {
    case RacerPracticeKey::Case::digit: return QStringLiteral("digit");
    case RacerPracticeKey::Case::deleteKey: return QStringLiteral("delete");
    case RacerPracticeKey::Case::submit: return QStringLiteral("submit");
    }
    return {};
}

}  // namespace

// scheduler_ points into ownScheduler_, which works because ownScheduler_ is declared, and so
// initialised, first. Both are declared before screen_, so the screen is destroyed before the
// scheduler it uses.
RacerPracticePresenter::RacerPracticePresenter(QObject* parent)
    : QObject(parent), ownScheduler_(std::make_unique<QtPracticeScheduler>()), scheduler_(ownScheduler_.get()) {}

RacerPracticePresenter::RacerPracticePresenter(PracticeModel& model, PracticeScheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(&scheduler) {
    // Comes after scheduler_ is set, since attach dereferences it.
    setModel(&model);
}

// Disconnects while the members still exist. QObject's own destructor would do it only after
// screen_ is gone, and a late signal could then reach refresh.
RacerPracticePresenter::~RacerPracticePresenter() {
    for (const auto& connection : connections_) QObject::disconnect(connection);
}

void RacerPracticePresenter::setModel(PracticeModel* model) {
    if (model == model_) return;
    for (const auto& connection : connections_) QObject::disconnect(connection);
    connections_.clear();
    // The screen was built on a reference to the old model, so it goes before the model is
    // exchanged. The next model gets a new screen, and only the settings kept in this object carry
    // over.
    screen_.reset();
    model_ = model;
    if (model_) attach();
    // Both signals are needed: model and theme notify through modelChanged, most other properties
    // through changed.
    emit modelChanged();
    emit changed();
}

void RacerPracticePresenter::attach() {
    screen_ = std::make_unique<PracticeScreenPresenter>(*model_, *scheduler_);
    // Replays the stored settings, because the setters reach a screen only if one exists already.
    // Without this, values QML set before the model would be lost.
    screen_->setInputEnabled(inputEnabled_);
    screen_->setCompact(compact_);
    screen_->setShortScreen(shortScreen_);
    screen_->setRoom(roomWidth_, roomHeight_);
    screen_->setSystemReducedMotion(systemReducedMotion_);
    // Hooked up after the settings, so replaying them sends nothing through it; setModel emits
    // changed once at the end.
    screen_->onChanged = [this] { emit changed(); };
    // Everything the screen reads of the model.
    for (const auto signal :
         {&PracticeModel::surroundingsChanged, &PracticeModel::practiceDraftsChanged,
          &PracticeModel::practiceChoicesChanged, &PracticeModel::practiceFeedbackChanged,
          &PracticeModel::practiceRewardChanged, &PracticeModel::practiceStreakChanged,
          &PracticeModel::isPracticeBusyChanged, &PracticeModel::practiceStalledChanged}) {
        // The handles are kept so that setModel and the destructor can cut exactly these
        // connections. The signals share one list only because their signatures are the same; one
        // with other parameters needs its own connect.
        connections_.append(connect(model_.data(), signal, this, &RacerPracticePresenter::refresh));
    }
}

void RacerPracticePresenter::refresh() {
    if (!screen_) return;
    // The screen catches up before changed goes out, since QML may call the getters while the
    // signal is still being delivered.
    screen_->modelChanged();
    emit changed();
}

void RacerPracticePresenter::setInputEnabled(bool value) {
    if (value == inputEnabled_) return;
    // Stored even without a screen, for attach to replay. The signal comes last, so a getter
    // reading either the field or the screen finds the new value. The setters for compact,
    // shortScreen and systemReducedMotion keep the same order.
    inputEnabled_ = value;
    if (screen_) screen_->setInputEnabled(value);
    emit changed();
}

void RacerPracticePresenter::setCompact(bool value) {
    if (value == compact_) return;
    compact_ = value;
    if (screen_) screen_->setCompact(value);
    emit changed();
}

void RacerPracticePresenter::setShortScreen(bool value) {
    if (value == shortScreen_) return;
    shortScreen_ = value;
    if (screen_) screen_->setShortScreen(value);
    emit changed();
}

void RacerPracticePresenter::setRoomWidth(double value) {
    if (value == roomWidth_) return;
    roomWidth_ = value;
    // Announces the room itself at once; whether the rest of the screen must be read again is left
    // to applyRoom.
    emit roomChanged();
    applyRoom();
}

void RacerPracticePresenter::setRoomHeight(double value) {
    if (value == roomHeight_) return;
    roomHeight_ = value;
    emit roomChanged();
    applyRoom();
}

void RacerPracticePresenter::applyRoom() {
    if (!screen_) return;
    // Read before setRoom replaces it. A resize that keeps the scale at 1 stays with roomChanged,
    // while one from 1 to 1.2 also emits changed, which makes QML rebuild bound values such as the
    // keypad rows. Width and height arrive one at a time, so the first call still works with the
    // other side's old value, 0 at the start.
    const double before = screen_->roomScale();
    screen_->setRoom(roomWidth_, roomHeight_);
    if (screen_->roomScale() != before) emit changed();
}

double RacerPracticePresenter::roomScale() const { return screen_ ? screen_->roomScale() : 1; }

void RacerPracticePresenter::setSystemReducedMotion(bool value) {
    if (value == systemReducedMotion_) return;
    systemReducedMotion_ = value;
    if (screen_) screen_->setSystemReducedMotion(value);
    emit changed();
}

QString RacerPracticePresenter::arrangement() const {
    // The strings here and in cardState are compared in QML, so a renamed enumerator must not
    // change them.
    if (!screen_) return QStringLiteral("noChoices");
    switch (screen_->arrangement()) {
    case PracticeScreenPresenter::Arrangement::noChoices: return QStringLiteral("noChoices");
    case PracticeScreenPresenter::Arrangement::compact: return QStringLiteral("compact");
    case PracticeScreenPresenter::Arrangement::regular: return QStringLiteral("regular");
    }
    return {};
}

// The property notifies through modelChanged, so a binding reads the theme again when the model is
// exchanged and not on each refresh.
QString RacerPracticePresenter::theme() const {
    return model_ ? qtText(std::string(RavuzUzov::Json::rawValue(model_->host().theme()))) : QStringLiteral("street");
}

// With a screen its rules decide; before that the system setting counts directly.
bool RacerPracticePresenter::reducedMotion() const { return screen_ ? screen_->reducedMotion() : systemReducedMotion_; }
bool RacerPracticePresenter::showsSubtitle() const { return !compact_; }
bool RacerPracticePresenter::showsStreakChip() const { return screen_ && screen_->showsStreakChip(); }
QString RacerPracticePresenter::streakText() const { return screen_ ? qtText(screen_->streakText()) : QString(); }
QString RacerPracticePresenter::streakAccessibilityLabel() const {
    return screen_ ? qtText(screen_->streakAccessibilityLabel()) : QString();
}
bool RacerPracticePresenter::showsSavedProblemNote() const { return screen_ && screen_->showsSavedProblemNote(); }

QString RacerPracticePresenter::cardState() const {
    // Without a model the card shows as loading, the same as a screen that reports loading.
    if (!screen_) return QStringLiteral("loading");
    switch (screen_->cardState()) {
    case PracticeScreenPresenter::CardState::problem: return QStringLiteral("problem");
    case PracticeScreenPresenter::CardState::stalled: return QStringLiteral("stalled");
    case PracticeScreenPresenter::CardState::loading: return QStringLiteral("loading");
    }
    return {};
}

QString RacerPracticePresenter::problemLine() const { return screen_ ? qtText(screen_->problemLine()) : QString(); }
QString RacerPracticePresenter::problemAccessibilityLabel() const {
    return screen_ ? qtText(screen_->problemAccessibilityLabel()) : QString();
}
double RacerPracticePresenter::problemLinePadding() const { return screen_ ? screen_->problemLinePadding() : 0; }
QString RacerPracticePresenter::answerText() const { return screen_ ? qtText(screen_->answerText()) : QStringLiteral("?"); }
// The fallback is true here, unlike the other flags, to match the "?" and "empty" that stand in
// for the answer without a screen.
bool RacerPracticePresenter::answerIsPlaceholder() const { return !screen_ || screen_->answerIsPlaceholder(); }
QString RacerPracticePresenter::answerAccessibilityValue() const {
    return screen_ ? qtText(screen_->answerAccessibilityValue()) : QStringLiteral("empty");
}
double RacerPracticePresenter::answerBorderWidth() const { return inputEnabled_ ? 3 : 2; }
bool RacerPracticePresenter::showAnswerEnabled() const { return screen_ && screen_->showAnswerEnabled(); }
double RacerPracticePresenter::keyHeight() const { return screen_ ? screen_->keyHeight() : 60; }
double RacerPracticePresenter::keySpacing() const { return screen_ ? screen_->keySpacing() : 12; }

QVariantList RacerPracticePresenter::keypadRows() const {
    QVariantList rows;
    // The rows come from a static function, so the keypad has its full shape even without a model;
    // the keys then carry a default face.
    for (const auto& row : PracticeScreenPresenter::keypadRows()) {
        QVariantList keys;
        for (const auto& key : row) {
            const auto face = screen_ ? screen_->keyFace(key) : PracticeScreenPresenter::KeyFace{};
            keys.append(QVariantMap{{"kind", keyKind(key)},
                                    {"digit", static_cast<int>(key.digit)},
                                    {"text", qtText(face.text)},
                                    {"symbol", qtText(face.symbol)},
                                    {"accessibilityLabel", qtText(face.accessibilityLabel)},
                                    {"identifier", qtText(face.identifier)},
                                    {"hero", face.hero},
                                    {"enabled", face.enabled}});
        }
        // The QVariant wrapper keeps the row as one nested entry. Appending the list itself would
        // pick the overload that joins lists, so two rows of three keys would become six entries
        // in place of two.
        rows.append(QVariant(keys));
    }
    return rows;
}

QVariant RacerPracticePresenter::keypadColours() const {
    if (!model_) return {};
    // The namespace is spelled out because this method hides the free function of the same name.
    // An empty result for the equipped look gives an invalid QVariant, which QML sees as
    // undefined.
    const auto colours = RacerUI::keypadColours(model_->host().profileCosmetic(RavuzUzov::CosmeticSlot::keypad));
    if (!colours) return {};
    return QVariantMap{{QStringLiteral("face"), colours->face.toQColor()},
                       {QStringLiteral("digit"), colours->digit.toQColor()},
                       {QStringLiteral("edge"), colours->edge.toQColor()}};
}

QVariant RacerPracticePresenter::meterSkin() const {
    if (!model_) return {};
    const auto skin = model_->host().profileCosmetic(RavuzUzov::CosmeticSlot::meter);
    // Carries the whole definition inside the variant, so QML holds its own copy and no pointer
    // into the host.
    return skin ? QVariant::fromValue(*skin) : QVariant();
}

QString RacerPracticePresenter::keypadAccessibilityLabel() const {
    return screen_ ? qtText(screen_->keypadAccessibilityLabel()) : QStringLiteral("Keypad");
}
bool RacerPracticePresenter::keyCaptureActive() const { return screen_ && screen_->keyCaptureActive(); }

QString RacerPracticePresenter::captureKey() const {
    if (!screen_) return QStringLiteral("|");
    const auto problem = screen_->problemID();
    // A problem with the text p7 and the draft 12 gives p7|12, and typing 3 gives p7|123. The bar
    // keeps the parts apart: problem 1 with draft 23 differs from problem 12 with draft 3. No
    // problem and an empty draft give the same bar as no screen.
    return qtText((problem ? problem->text() : std::string()) + "|" + screen_->draftText());
}

bool RacerPracticePresenter::hasFeedback() const { return screen_ && screen_->feedbackLine().has_value(); }
QString RacerPracticePresenter::feedbackText() const {
    // Held in a local so that the check and the read use the same value. hasFeedback is a separate
    // flag because an empty text alone would not tell a missing line from a blank one.
    const auto line = screen_ ? screen_->feedbackLine() : std::nullopt;
    return line ? qtText(line->text) : QString();
}
QString RacerPracticePresenter::feedbackSymbol() const {
    const auto line = screen_ ? screen_->feedbackLine() : std::nullopt;
    return line ? qtText(line->symbol) : QString();
}
bool RacerPracticePresenter::feedbackEditionInk() const {
    const auto line = screen_ ? screen_->feedbackLine() : std::nullopt;
    return line && line->editionInk;
}
bool RacerPracticePresenter::hasRewardLine() const { return screen_ && screen_->rewardLine().has_value(); }
QString RacerPracticePresenter::rewardLine() const {
    const auto line = screen_ ? screen_->rewardLine() : std::nullopt;
    return line ? qtText(*line) : QString();
}

bool RacerPracticePresenter::hasPop() const { return screen_ && screen_->pop().has_value(); }
QString RacerPracticePresenter::popText() const { return screen_ ? qtText(screen_->popText()) : QString(); }
// Equal to the start offset below, so without a screen the pop has no distance to rise.
double RacerPracticePresenter::popOffset() const { return screen_ ? screen_->popOffset() : -16; }
double RacerPracticePresenter::popStartOffset() const { return screen_ ? screen_->popStartOffset() : -16; }
double RacerPracticePresenter::popOpacity() const { return screen_ ? screen_->popOpacity() : 1; }
double RacerPracticePresenter::popRiseSeconds() const { return screen_ ? screen_->popRiseSeconds() : 1.0; }
qint64 RacerPracticePresenter::popRun() const { return screen_ ? screen_->popRun() : 0; }
bool RacerPracticePresenter::celebrating() const { return screen_ && screen_->celebrating(); }
QString RacerPracticePresenter::meterFullText() const { return screen_ ? qtText(screen_->meterFullText()) : QString(); }
QString RacerPracticePresenter::meterFullSymbol() const { return screen_ ? qtText(screen_->meterFullSymbol()) : QString(); }

QString RacerPracticePresenter::coinText() const { return screen_ ? qtText(screen_->coinText()) : QStringLiteral("0"); }
QString RacerPracticePresenter::coinAccessibilityLabel() const {
    return screen_ ? qtText(screen_->coinAccessibilityLabel()) : QStringLiteral("0 coins");
}
double RacerPracticePresenter::chargeUnits() const { return screen_ ? static_cast<double>(screen_->chargeUnits()) : 0; }
// The fallback is not 0, so a fill ratio taken before the model arrives is 0 / 1600 = 0 and not 0
// / 0.
double RacerPracticePresenter::fullMark() const { return screen_ ? static_cast<double>(screen_->fullMark()) : 1600; }
bool RacerPracticePresenter::showsRaceButton() const { return screen_ && screen_->showsRaceButton(); }
QString RacerPracticePresenter::raceHint() const { return screen_ ? qtText(screen_->raceHint()) : QString(); }

bool RacerPracticePresenter::showsChoicesButton() const { return screen_ && screen_->showsChoicesButton(); }
bool RacerPracticePresenter::choicesEnabled() const { return screen_ && screen_->choicesEnabled(); }
QString RacerPracticePresenter::choicesSymbol() const { return screen_ ? qtText(screen_->choicesSymbol()) : QString(); }
QString RacerPracticePresenter::choicesName() const { return screen_ ? qtText(screen_->choicesName()) : QString(); }
QString RacerPracticePresenter::choicesLevel() const { return screen_ ? qtText(screen_->choicesLevel()) : QString(); }
QString RacerPracticePresenter::choicesAccessibilityValue() const {
    return screen_ ? qtText(screen_->choicesAccessibilityValue()) : QString();
}
bool RacerPracticePresenter::showsChoices() const { return screen_ && screen_->showsChoices(); }

QVariantList RacerPracticePresenter::operationChoices() const {
    QVariantList out;
    if (!screen_) return out;
    // Operation and level go out as raw names, the form choose turns back into enumerators, so a
    // tap can return an entry's two values unchanged.
    for (const auto& choice : screen_->operationChoices()) {
        out.append(QVariantMap{
            {"operation", qtText(std::string(RavuzUzov::Json::rawValue(choice.target.operation)))},
            {"level", qtText(std::string(RavuzUzov::Json::rawValue(choice.target.level)))},
            {"symbol", qtText(choice.symbol)},
            {"name", qtText(choice.name)},
            {"accessibilityLabel", qtText(choice.accessibilityLabel)},
            {"identifier", qtText(choice.identifier)},
            {"current", choice.current},
            {"badge", qtText(choice.badge)},
            {"hint", qtText(choice.hint)}});
    }
    return out;
}

QVariantList RacerPracticePresenter::levelChoices() const {
    QVariantList out;
    if (!screen_) return out;
    // A level choice has no operation of its own, so each entry borrows that of the shown
    // selection, and the operation stays empty when nothing is selected. Read once before the
    // loop, so the entries agree.
    const auto selected = screen_->shownSelection();
    for (const auto& choice : screen_->levelChoices()) {
        out.append(QVariantMap{
            {"operation", selected ? qtText(std::string(RavuzUzov::Json::rawValue(selected->operation))) : QString()},
            {"level", qtText(std::string(RavuzUzov::Json::rawValue(choice.level)))},
            {"name", qtText(choice.name)},
            {"identifier", qtText(choice.identifier)},
            {"current", choice.current},
            {"badge", qtText(choice.badge)},
            {"hint", qtText(choice.hint)}});
    }
    return out;
}

bool RacerPracticePresenter::settingsEnabled() const { return screen_ && screen_->settingsEnabled(); }

void RacerPracticePresenter::appear() {
    // Unlike the settings, this call is not kept for a screen built later, so the model has to be
    // set before it.
    if (screen_) screen_->appear();
}

void RacerPracticePresenter::disappear() {
    if (screen_) screen_->disappear();
}

void RacerPracticePresenter::pressKey(const QString& kind, int digit) {
    if (!screen_) return;
    if (kind == QLatin1String("digit")) {
        // The digit goes on unchecked, since the keypad ignores values outside 0 to 9. An unknown
        // kind matches no branch and does nothing.
        screen_->press(RacerPracticeKey::makeDigit(digit));
    } else if (kind == QLatin1String("delete")) {
        screen_->press(RacerPracticeKey::makeDelete());
    } else if (kind == QLatin1String("submit")) {
        screen_->press(RacerPracticeKey::makeSubmit());
    }
}

bool RacerPracticePresenter::pressKeyEvent(int key, int modifiers, const QString& keyText) {
    // Asked before the key is translated, so while capture is off even a digit is passed on to
    // other items. On-screen keys do not go through this check.
    if (!screen_ || !screen_->keyCaptureActive()) return false;
    const auto practiceKey = practiceKeyFor(key, Qt::KeyboardModifiers(modifiers), keyText);
    if (!practiceKey) return false;
    screen_->press(*practiceKey);
    // Means that the key was recognised and handed over, not that the answer changed.
    // RacerKeyCapture accepts or swallows the event on the strength of it.
    return true;
}

void RacerPracticePresenter::showAnswer() {
    if (screen_) screen_->showAnswer();
}

void RacerPracticePresenter::retry() {
    if (screen_) screen_->retry();
}

void RacerPracticePresenter::race() {
    if (screen_) screen_->race();
}

void RacerPracticePresenter::openChoices() {
    if (screen_) screen_->openChoices();
}

void RacerPracticePresenter::closeChoices() {
    if (screen_) screen_->closeChoices();
}

void RacerPracticePresenter::choose(const QString& operation, const QString& level) {
    if (!screen_) return;
    const auto op = RavuzUzov::Json::enumFromRaw<RavuzUzov::MathOperation>(operation.toStdString());
    const auto effort = RavuzUzov::Json::enumFromRaw<RavuzUzov::EffortLevel>(level.toStdString());
    // Both names must decode, or the tap is dropped whole: a known operation with an unknown level
    // leaves the selection as it was.
    if (!op || !effort) return;
    screen_->choose(RavuzUzov::PracticeSelection{*op, *effort});
}

}  // namespace RacerUI
