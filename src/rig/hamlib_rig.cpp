#include "rig/hamlib_rig.h"

#include <hamlib/rig.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <tuple>

namespace kvist {

namespace {

// Hamlib's backend table and its debug level are process-wide. They are set
// up once, and creating or freeing a rig (which reads and, for some
// backends, touches that table) happens under one lock. The calls that talk
// to a radio run outside it.
std::mutex& hamlibLock() {
    static std::mutex m;
    return m;
}

} // namespace

void prepareHamlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::lock_guard lock(hamlibLock());
        // Hamlib reads and writes numbers in the C library's conventions and
        // switches LC_NUMERIC to "C" around some calls, putting back a locale
        // name it has not copied: under any other locale that name is freed
        // by the switch, and the switch reaches every thread of the process.
        // With "C" already in place there is nothing to switch. The program
        // formats its numbers with Qt and its own code, not with the C
        // library's locale.
        std::setlocale(LC_NUMERIC, "C");
        // The program has no console; Hamlib's own chatter would go to the
        // terminal it was started from.
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
    });
}

namespace {

RigPortKind portKind(rig_port_t port) {
    switch (port) {
    case RIG_PORT_NONE:
        return RigPortKind::None;
    case RIG_PORT_SERIAL:
        return RigPortKind::Serial;
    case RIG_PORT_NETWORK:
    case RIG_PORT_UDP_NETWORK:
        return RigPortKind::Network;
    default:
        return RigPortKind::Other;
    }
}

int collectModel(const rig_caps* caps, rig_ptr_t data) {
    auto* models = static_cast<std::vector<HamlibModel>*>(data);
    if (caps->rig_model == kHamlibRigctldModel)
        return 1;
    HamlibModel m;
    m.number = static_cast<int>(caps->rig_model);
    m.maker = caps->mfg_name ? caps->mfg_name : "";
    m.name = caps->model_name ? caps->model_name : "";
    m.port = portKind(caps->port_type);
    if (m.port == RigPortKind::Serial) {
        m.speedMin = caps->serial_rate_min;
        m.speedMax = caps->serial_rate_max;
    }
    models->push_back(std::move(m));
    return 1; // go on
}

} // namespace

const std::vector<HamlibModel>& hamlibModels() {
    static const std::vector<HamlibModel> models = [] {
        prepareHamlib();
        std::vector<HamlibModel> all;
        {
            std::lock_guard lock(hamlibLock());
            rig_list_foreach(collectModel, &all);
        }
        std::sort(all.begin(), all.end(), [](const HamlibModel& a, const HamlibModel& b) {
            return std::tie(a.maker, a.name, a.number) < std::tie(b.maker, b.name, b.number);
        });
        return all;
    }();
    return models;
}

const HamlibModel* findHamlibModel(int number) {
    for (const HamlibModel& m : hamlibModels())
        if (m.number == number)
            return &m;
    return nullptr;
}

std::unique_ptr<HamlibRig> HamlibRig::create(int model) {
    prepareHamlib();
    std::lock_guard lock(hamlibLock());
    RIG* rig = rig_init(static_cast<rig_model_t>(model));
    if (!rig)
        return nullptr;
    return std::unique_ptr<HamlibRig>(new HamlibRig(rig));
}

HamlibRig::~HamlibRig() {
    if (open_)
        rig_close(rig_);
    std::lock_guard lock(hamlibLock());
    rig_cleanup(rig_);
}

int HamlibRig::setConf(const char* name, const std::string& value) {
    const token_t token = rig_token_lookup(rig_, name);
    if (token == RIG_CONF_END)
        return -RIG_EINVAL;
    return rig_set_conf(rig_, token, value.c_str());
}

void HamlibRig::disableCache() {
    rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
}

int HamlibRig::open() {
    const int rc = rig_open(rig_);
    open_ = rc == RIG_OK;
    return rc;
}

int HamlibRig::frequency(std::int64_t& hz) {
    freq_t f = 0;
    const int rc = rig_get_freq(rig_, RIG_VFO_CURR, &f);
    if (rc == RIG_OK)
        hz = std::llround(f);
    return rc;
}

int HamlibRig::setFrequency(std::int64_t hz) {
    return rig_set_freq(rig_, RIG_VFO_CURR, static_cast<freq_t>(hz));
}

int HamlibRig::sendMorse(const std::string& text) {
    return rig_send_morse(rig_, RIG_VFO_CURR, text.c_str());
}

int HamlibRig::stopMorse() {
    return rig_stop_morse(rig_, RIG_VFO_CURR);
}

int HamlibRig::setKeySpeed(int wpm) {
    value_t v{};
    v.i = wpm;
    return rig_set_level(rig_, RIG_VFO_CURR, RIG_LEVEL_KEYSPD, v);
}

int HamlibRig::setPtt(bool on) {
    return rig_set_ptt(rig_, RIG_VFO_CURR, on ? RIG_PTT_ON : RIG_PTT_OFF);
}

int HamlibRig::ptt(bool& on) {
    ptt_t p = RIG_PTT_OFF;
    const int rc = rig_get_ptt(rig_, RIG_VFO_CURR, &p);
    if (rc == RIG_OK)
        on = p != RIG_PTT_OFF;
    return rc;
}

bool HamlibRig::lostContact(int code) {
    // The radio did not answer or the line failed. Anything else (a command
    // the model lacks, a value it refuses) is the radio answering.
    switch (-std::abs(code)) {
    case -RIG_EIO:
    case -RIG_ETIMEOUT:
    case -RIG_EPROTO:
    case -RIG_BUSERROR:
    case -RIG_EPOWER:
        return true;
    default:
        return false;
    }
}

std::string HamlibRig::errorText(int code) {
    // rigerror() appends Hamlib's last debug lines; rigerror2() is the plain text.
    std::string text = rigerror2(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace kvist
