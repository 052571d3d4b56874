#include "keying/keyer_factory.h"

#include "keying/cwdaemon_keyer.h"
#include "rig/rig_control.h"

namespace kvist {

std::unique_ptr<Keyer> makeKeyer(const KeyingSettings& s, RigControl* rig, QObject* parent) {
    switch (s.keyer) {
    case KeyerKind::None:
        return nullptr;
    case KeyerKind::Cwdaemon:
        return std::make_unique<CwdaemonKeyer>(s.host, static_cast<quint16>(s.udpPort), parent);
    case KeyerKind::Winkeyer:
        // Plugs in here: return std::make_unique<WinkeyerKeyer>(s.device, parent);
        return nullptr;
    case KeyerKind::RigKeyer:
        // Plugs in here: return rig ? std::make_unique<RigMorseKeyer>(*rig, parent) : nullptr;
        (void)rig;
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<Keyer> makeVoicePlayer(RigControl* ptt, QObject* parent) {
    // Plugs in here: return std::make_unique<VoicePlayer>(ptt, parent);
    (void)ptt;
    (void)parent;
    return nullptr;
}

} // namespace kvist
