/*
 * Latches botyakin by distance: 3.9, 4.5, 5.1, 4.5 give true, true, false, false.
 */
#include "match/gamecontrol.hpp"

namespace rs {

void gamecontrol::updateReach(float bodyDistance) {
    if (bodyDistance < 4.0f)
        botyakin = true;
    else if (bodyDistance > 5.0f)
        botyakin = false;
}

}  // namespace rs
