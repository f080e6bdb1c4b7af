/*
 * Does nothing: both start hooks are empty, and each routine ends at its co_return without
 * waiting.
 */
#include "opponents/botControl.hpp"

namespace rs {

void botControl::start() {}
void botControl::startFight() {}
Routine botControl::waitForStart() {
    co_return;
}
Routine botControl::waitForForce() {
    co_return;
}
Routine botControl::waitforRight() {
    co_return;
}
Routine botControl::waitforLeft() {
    co_return;
}
Routine botControl::waitForPunch() {
    co_return;
}

}  // namespace rs
