#pragma once
// The open garage purchase the coin-shop sheet shows, and where it stands: ready to be
// confirmed, being saved, or back with a note of what went wrong.

#include "RacerUI/Garage/GarageOffer.h"

namespace RacerUI {

enum class GarageOfferNote {
    saveFailed,  // the purchase could not be confirmed and is kept for retry
    changed,     // the store refused it: the offer no longer matches the racer
};

struct GarageConfirmation {
    struct Phase {
        enum class Kind { notice, ready, saving };

        Kind kind = Kind::ready;
        GarageOfferNote note = GarageOfferNote::saveFailed;  // notice only

        static Phase ready() { return {}; }
        static Phase saving() { return {Kind::saving, GarageOfferNote::saveFailed}; }
        static Phase notice(GarageOfferNote note) { return {Kind::notice, note}; }
        bool isSaving() const { return kind == Kind::saving; }

        friend bool operator==(const Phase& a, const Phase& b) {
            return a.kind == b.kind && (a.kind != Kind::notice || a.note == b.note);
        }
    };

    GarageOffer offer;
    Phase phase;

    friend bool operator==(const GarageConfirmation&, const GarageConfirmation&) = default;
};

}  // namespace RacerUI
