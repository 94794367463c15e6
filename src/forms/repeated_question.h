#pragma once

#include <cstdint>
#include <exception>
#include <functional>

namespace orvane {

// How one answer to a question that a form asks again after a refusal ends.
enum class AnswerEnd {
    kAccepted,  // the value is acceptable: the form goes on
    kRestored,  // Escape on a repeat put the old value back: the form goes on
    kRefused,   // the question is asked again
};

// Escape always keeps a field's old value. On a question asked again that
// is the value from before the question was first asked (`before`), not the
// refused entry the repeat shows and the editor kept: with that, Escape alone
// could never leave the form. The old value goes on as if it had been
// accepted unchanged; when it is itself not acceptable here (a value left by
// another design, or a pair with a field asked before it), `nearest` brings
// it to the nearest value that is. The first ask stays as the editors have
// it: Escape keeps the value, and the form judges it as usual.
template <class T, class Accept, class Nearest>
AnswerEnd SettleAnswer(bool entered, bool repeat, T before, T& value, const Accept& accept,
                       const Nearest& nearest) {
    if (!entered && repeat) {
        value = before;
        if (!accept(value)) value = nearest(value);
        return AnswerEnd::kRestored;
    }
    return accept(value) ? AnswerEnd::kAccepted : AnswerEnd::kRefused;
}

// A run may stop (its key script runs out, a signal ends it) while a
// question is asked again: the record then keeps the value from before the
// question, as Escape would, not the refused entry the repeat shows, so that
// what a script saves as it ends is a design a file accepts. Held for the
// length of the question; it acts only when the question is left by a stop.
template <class T>
class KeptOnStop {
public:
    explicit KeptOnStop(T& value) : value_(value), before_(value) {}
    ~KeptOnStop() {
        if (exceptions_ >= 0 && std::uncaught_exceptions() > exceptions_) value_ = before_;
    }
    // The value now held is the form's own answer (a raised frequency shown
    // until a key): a stop keeps it.
    void Settled() { exceptions_ = -1; }
    KeptOnStop(const KeptOnStop&) = delete;
    KeptOnStop& operator=(const KeptOnStop&) = delete;

private:
    T& value_;
    T before_;
    int exceptions_ = std::uncaught_exceptions();
};

// The nearest value in lowest..highest (orders and types).
std::uint16_t NearestInRange(std::uint16_t value, std::uint16_t lowest, std::uint16_t highest);

// The nearest roll-off ripple the roll-off table has (0, 1 or 3 dB); 2 goes
// down to 1.
std::uint16_t NearestRipple(std::uint16_t value);

// The smallest value above `value`, in steps of the field's last decimal,
// that `accept` takes: a refused 0 becomes one step, a distance refused for
// putting the listener level with a driver moves one step further out.
// Gives `value` back if no step within a few is accepted.
double NextAcceptedStep(double value, int decimals, const std::function<bool(double)>& accept);

}  // namespace orvane
