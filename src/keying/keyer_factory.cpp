/*
 * Turns the keying settings into a Keyer, handing each kind only the connection details it needs;
 * the speed in the settings is not applied here.
 */
#include "keying/keyer_factory.h"

#include "keying/cwdaemon_keyer.h"
#include "keying/rig_morse_keyer.h"
#include "keying/voice_player.h"
#include "keying/winkeyer_keyer.h"
#include "rig/rig_control.h"

namespace kvist {

std::unique_ptr<Keyer> makeKeyer(const KeyingSettings& s, RigControl* rig, QObject* parent) {
    switch (s.keyer) {
    case KeyerKind::None:
        return nullptr;
    case KeyerKind::Cwdaemon:
        return std::make_unique<CwdaemonKeyer>(s.host, static_cast<quint16>(s.udpPort), parent);
    case KeyerKind::Winkeyer:
        return std::make_unique<WinkeyerKeyer>(s.device, parent);
    case KeyerKind::RigKeyer:
        // RigMorseKeyer takes the rig by reference, so a null `rig` has to give no keyer at all.
        return rig ? std::make_unique<RigMorseKeyer>(*rig, parent) : nullptr;
    }
    // Reached only by a value outside the cases above.
    return nullptr;
}

std::unique_ptr<Keyer> makeVoicePlayer(RigControl* ptt, QObject* parent) {
    return std::make_unique<VoicePlayer>(ptt, parent);
}

} // namespace kvist
