#include "committee/cross_check.h"

#include "committee/call_neighbours.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>

namespace kvist::committee {

namespace {

// A log's lines with one worked call on one band.
struct LinesKey {
    int log;
    std::uint8_t band;
    TextView call;

    bool operator==(const LinesKey&) const = default;
};

struct LinesKeyHash {
    std::size_t operator()(const LinesKey& k) const {
        const std::size_t h = std::hash<TextView>()(k.call);
        return h ^ (static_cast<std::size_t>(k.log) * 0x9E3779B97F4A7C15ull + k.band);
    }
};

// A possible pairing of line x with line y, `minutes` apart.
struct Pairing {
    long long minutes;
    int xLog, xQso, yLog, yQso;

    auto order() const { return std::tie(minutes, xLog, xQso, yLog, yQso); }
};

void sortNearestFirst(std::vector<Pairing>& pairs) {
    std::sort(pairs.begin(), pairs.end(),
              [](const Pairing& a, const Pairing& b) { return a.order() < b.order(); });
}

// What the cross-check knows of each line while it works.
enum Flag : std::uint8_t {
    kDecided = 1,    // its outcome is final
    kFoundOwn = 2,   // its own call was found in the other station's log
    kConfirmer = 4,  // it confirmed another station's line
    kPaired = 8,     // taken in the search for busted calls
    kMeantLine = 16, // a busted call elsewhere could mean this line
};

bool digitsOnly(TextView t) { return !t.empty() && allDigits(t); }

TextView withoutLeadingZeros(TextView t) {
    while (t.size() > 1 && t[0] == u'0')
        t.remove_prefix(1);
    return t;
}

} // namespace

bool numberAgrees(TextView received, TextView sent) {
    if (received.empty() || sent.empty())
        return false;
    if (digitsOnly(received) && digitsOnly(sent))
        return withoutLeadingZeros(received) == withoutLeadingZeros(sent);
    return received == sent;
}

bool locatorAgrees(TextView received, TextView ownLocator) {
    if (received.size() != 4 && received.size() != 6)
        return false;
    return ownLocator.substr(0, received.size()) == received;
}

Verdicts CrossCheck(const std::vector<StationLog>& logs, int toleranceMinutes) {
    const int logCount = static_cast<int>(logs.size());
    Verdicts verdicts(logs.size());
    std::vector<std::vector<std::uint8_t>> flags(logs.size());
    auto qsoOf = [&](int log, int qso) -> const QsoRecord& {
        return logs[static_cast<std::size_t>(log)].qsos[static_cast<std::size_t>(qso)];
    };
    auto flagOf = [&](int log, int qso) -> std::uint8_t& {
        return flags[static_cast<std::size_t>(log)][static_cast<std::size_t>(qso)];
    };
    auto verdictOf = [&](int log, int qso) -> Verdict& {
        return verdicts[static_cast<std::size_t>(log)][static_cast<std::size_t>(qso)];
    };
    auto apart = [&](const QsoRecord& a, const QsoRecord& b, long long& minutes) {
        if (!a.minute || !b.minute)
            return false;
        minutes = *a.minute > *b.minute ? *a.minute - *b.minute : *b.minute - *a.minute;
        return minutes <= toleranceMinutes;
    };
    // Line y of log `yLog` judged against line x of log `xLog`, which has the
    // same QSO: what y received against what x sent.
    auto judge = [&](int yLog, int yQso, int xLog, int xQso) {
        const QsoRecord& y = qsoOf(yLog, yQso);
        const QsoRecord& x = qsoOf(xLog, xQso);
        Verdict& v = verdictOf(yLog, yQso);
        v.otherLog = xLog;
        v.otherQso = xQso;
        v.numberDiffers = !numberAgrees(y.receivedNumber, x.sentNumber);
        v.locatorDiffers = !locatorAgrees(y.receivedLocator, x.ownLocator);
        v.outcome = v.numberDiffers || v.locatorDiffers ? Outcome::BustedExchange
                                                        : Outcome::Confirmed;
        flagOf(yLog, yQso) |= kDecided;
    };

    // The stations that sent a log, and their calls' one-edit neighbours.
    std::unordered_map<TextView, int> stationLog;
    std::vector<bool> isStation(logs.size(), false);
    CallNeighbours neighbours;
    for (int l = 0; l < logCount; ++l) {
        const Text& call = logs[static_cast<std::size_t>(l)].call;
        if (!call.empty() && stationLog.emplace(call, l).second) {
            isStation[static_cast<std::size_t>(l)] = true;
            neighbours.add(call, l);
        }
    }
    auto ownCall = [&](int log) -> TextView {
        return isStation[static_cast<std::size_t>(log)] ? TextView(logs[static_cast<std::size_t>(log)].call)
                                                        : TextView();
    };

    // Lines that hold no QSO, and duplicates; the readable lines filed by
    // log, band and call; how many logs have each call.
    std::unordered_map<LinesKey, std::vector<int>, LinesKeyHash> linesWith;
    std::unordered_map<TextView, std::pair<int, int>> logsWithCall; // last log, count
    std::unordered_map<TextView, int> firstOn[3];
    for (int l = 0; l < logCount; ++l) {
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(l)].qsos;
        verdicts[static_cast<std::size_t>(l)].resize(qsos.size());
        flags[static_cast<std::size_t>(l)].assign(qsos.size(), 0);
        for (auto& m : firstOn)
            m.clear();
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            if (!r.readable) {
                verdictOf(l, q).outcome = Outcome::Unreadable;
                flagOf(l, q) = kDecided;
                continue;
            }
            linesWith[{l, r.band, r.call}].push_back(q);
            auto& [last, count] = logsWithCall[r.call];
            if (count == 0 || last != l) {
                last = l;
                ++count;
            }
            const auto [first, isNew] = firstOn[r.band].emplace(r.call, q);
            if (!isNew) {
                Verdict& v = verdictOf(l, q);
                v.outcome = Outcome::Duplicate;
                v.otherLog = l;
                v.otherQso = first->second;
                flagOf(l, q) = kDecided;
            }
        }
    }
    auto linesOf = [&](int log, std::uint8_t band, TextView call) -> const std::vector<int>* {
        const auto it = linesWith.find({log, band, call});
        return it == linesWith.end() ? nullptr : &it->second;
    };
    auto undecided = [&](int l, int q) { return (flagOf(l, q) & kDecided) == 0; };

    // Confirmed or busted exchange: the called station's log has a line with
    // this station on the band within the tolerance; the nearest is taken,
    // and each of its lines confirms one line at most.
    std::vector<Pairing> pairs;
    for (int a = 0; a < logCount; ++a) {
        if (!isStation[static_cast<std::size_t>(a)])
            continue;
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(a)].qsos;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            if (!undecided(a, q))
                continue;
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            const auto station = stationLog.find(r.call);
            if (station == stationLog.end() || station->second == a)
                continue;
            const int b = station->second;
            if (const std::vector<int>* theirs = linesOf(b, r.band, ownCall(a)))
                for (int t : *theirs)
                    if (long long minutes; apart(r, qsoOf(b, t), minutes))
                        pairs.push_back({minutes, a, q, b, t});
        }
    }
    sortNearestFirst(pairs);
    for (const Pairing& p : pairs) {
        if ((flagOf(p.xLog, p.xQso) & kFoundOwn) || (flagOf(p.yLog, p.yQso) & kConfirmer))
            continue;
        flagOf(p.xLog, p.xQso) |= kFoundOwn;
        flagOf(p.yLog, p.yQso) |= kConfirmer;
        judge(p.xLog, p.xQso, p.yLog, p.yQso);
    }

    // Busted call: a station one edit from the call written has a line with
    // this station on the band within the tolerance that nothing matched.
    // That line is then judged against this one.
    auto unmatched = [&](int l, int q) {
        return (flagOf(l, q) & (kDecided | kFoundOwn | kConfirmer)) == 0;
    };
    pairs.clear();
    std::unordered_map<TextView, std::vector<int>> neighbourCache;
    for (int a = 0; a < logCount; ++a) {
        if (!isStation[static_cast<std::size_t>(a)])
            continue;
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(a)].qsos;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            if (!unmatched(a, q) || !r.minute)
                continue;
            auto cached = neighbourCache.find(r.call);
            if (cached == neighbourCache.end())
                cached = neighbourCache.emplace(r.call, neighbours.oneEditFrom(r.call)).first;
            for (int c : cached->second) {
                if (c == a)
                    continue;
                if (const std::vector<int>* theirs = linesOf(c, r.band, ownCall(a)))
                    for (int t : *theirs)
                        if (long long minutes; unmatched(c, t) && apart(r, qsoOf(c, t), minutes))
                            pairs.push_back({minutes, a, q, c, t});
            }
        }
    }
    for (const Pairing& p : pairs)
        flagOf(p.yLog, p.yQso) |= kMeantLine;
    sortNearestFirst(pairs);
    // A line another call could mean is judged as that line first: it stands
    // higher in the order than a busted call of its own.
    for (bool meantLinesWait : {true, false}) {
        for (const Pairing& p : pairs) {
            const std::uint8_t x = flagOf(p.xLog, p.xQso), y = flagOf(p.yLog, p.yQso);
            if ((x & kPaired) || (y & kPaired) || (meantLinesWait && (x & kMeantLine)))
                continue;
            flagOf(p.xLog, p.xQso) |= kPaired | kDecided;
            flagOf(p.yLog, p.yQso) |= kPaired;
            Verdict& v = verdictOf(p.xLog, p.xQso);
            v.outcome = Outcome::BustedCall;
            v.otherLog = p.yLog;
            v.otherQso = p.yQso;
            judge(p.yLog, p.yQso, p.xLog, p.xQso);
        }
    }

    // The rest: not in log when the station sent a log, else unverified or
    // unique by how many other logs have the call.
    for (int l = 0; l < logCount; ++l) {
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(l)].qsos;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            if (!undecided(l, q) || (flagOf(l, q) & kFoundOwn))
                continue;
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            Verdict& v = verdictOf(l, q);
            const auto station = stationLog.find(r.call);
            if (station != stationLog.end()) {
                v.outcome = Outcome::NotInLog;
                v.otherLog = station->second;
                // Its line with this station nearest in time, on the same band
                // if it has one there; a line without a time comes last.
                constexpr long long kUntimed = 1LL << 62;
                const std::uint8_t otherBand = r.band == kBand40m ? kBand80m : kBand40m;
                for (std::uint8_t band : {r.band, otherBand}) {
                    if (station->second == l) // a QSO with oneself
                        break;
                    const std::vector<int>* theirs = linesOf(station->second, band, ownCall(l));
                    if (!theirs)
                        continue;
                    long long nearest = kUntimed;
                    for (int t : *theirs) {
                        long long minutes = kUntimed;
                        apart(r, qsoOf(station->second, t), minutes);
                        if (v.otherQso < 0 || minutes < nearest) {
                            v.otherQso = t;
                            nearest = minutes;
                        }
                    }
                    break;
                }
            } else {
                v.otherLogsWithCall = logsWithCall[r.call].second - 1;
                v.outcome = v.otherLogsWithCall > 0 ? Outcome::Unverified : Outcome::Unique;
            }
            flagOf(l, q) |= kDecided;
        }
    }
    return verdicts;
}

} // namespace kvist::committee
