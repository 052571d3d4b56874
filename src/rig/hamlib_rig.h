// A thin, owning wrapper around one Hamlib rig, and Hamlib's list of rig
// models. Hamlib's calls may block for seconds on a slow or silent radio:
// only the rig control's worker thread opens and reads a rig. The model list
// needs no radio and may be read from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct s_rig;

namespace kvist {

// The model numbers the program names itself.
inline constexpr int kHamlibDummyModel = 1;   // Hamlib's simulated rig
inline constexpr int kHamlibRigctldModel = 2; // a rigctld over the network

// How a model reaches its radio.
enum class RigPortKind { None, Serial, Network, Other };

struct HamlibModel {
    int number = 0;
    std::string maker;
    std::string name;
    RigPortKind port = RigPortKind::None;
    // Serial speeds the model accepts, in baud (0 when it has no serial port).
    int speedMin = 0;
    int speedMax = 0;
};

// Sets Hamlib up for the process: its backends, no debug output, and the C
// library's LC_NUMERIC locale set to "C" (see the definition for why). Runs
// once; call it on the window's thread before a worker touches Hamlib.
void prepareHamlib();

// Every model Hamlib knows, sorted by maker and model name. Read once and
// kept. The network model is left out: the program offers rigctld as a
// choice of its own.
const std::vector<HamlibModel>& hamlibModels();
// The model with this number, or nullptr.
const HamlibModel* findHamlibModel(int number);

class HamlibRig {
  public:
    // A closed rig of this model; nullptr when Hamlib does not know it.
    static std::unique_ptr<HamlibRig> create(int model);
    ~HamlibRig();
    HamlibRig(const HamlibRig&) = delete;
    HamlibRig& operator=(const HamlibRig&) = delete;

    // Sets one of Hamlib's configuration values by name ("rig_pathname",
    // "serial_speed", "timeout", "retry"). Returns Hamlib's error code (0 is
    // success).
    int setConf(const char* name, const std::string& value);
    // No cached values: every reading asks the radio.
    void disableCache();
    int open();
    int frequency(std::int64_t& hz);
    int setFrequency(std::int64_t hz);
    // The radio's own keyer: text to send, stop sending, speed in WPM.
    int sendMorse(const std::string& text);
    int stopMorse();
    int setKeySpeed(int wpm);
    // Transmit (true) or receive, through the radio's CAT command.
    int setPtt(bool on);
    int ptt(bool& on);

    // The error code says the radio cannot be reached (rather than that it
    // refused a command).
    static bool lostContact(int code);
    // Hamlib's text for an error code, without its line break.
    static std::string errorText(int code);

  private:
    explicit HamlibRig(s_rig* rig) : rig_(rig) {}
    s_rig* rig_;
    bool open_ = false;
};

} // namespace kvist
