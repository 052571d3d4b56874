// The keyer of a choice made in the "Nyckling" dialog.
#pragma once

#include "keying/keyer.h"
#include "keying/keying_settings.h"

#include <memory>

namespace kvist {

class RigControl;

// The CW keyer the settings choose, or null for none, and for a kind this
// build cannot key with (the status bar then says the keyer is not
// available). `rig` is the rig connection of "Rigg..." (may be null).
std::unique_ptr<Keyer> makeKeyer(const KeyingSettings& settings, RigControl* rig, QObject* parent);
// The player of the phone messages, with PTT through `ptt` when it is
// connected; null where this build has none.
std::unique_ptr<Keyer> makeVoicePlayer(RigControl* ptt, QObject* parent);

} // namespace kvist
