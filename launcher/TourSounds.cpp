/*
 * Plays one of the tour's three custom-data sounds by number (0 intro, 1 roll, 2 click); any other
 * number stops the playing sound and returns false.
 */
#include "launcher/TourSounds.h"

#include <iterator>

#include "platform/sound/SoundFiles.h"

namespace tour {

bool PlayTourSound(int16_t n)
{
    static const char* const kFiles[] = {
        "TourData\\TourData.Cus\\Intro.wav",
        "TourData\\TourData.Cus\\Roll.wav",
        "TourData\\TourData.Cus\\Click.wav",
    };
    if (n < 0 || n >= static_cast<int16_t>(std::size(kFiles))) {
        plat::StopSoundFile();
        return false;
    }
    return plat::PlaySoundFile(kFiles[n]);
}

} // namespace tour
