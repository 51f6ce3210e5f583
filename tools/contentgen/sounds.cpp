// Every sound of the game, synthesised: the effect voices listed by
// settings/config.txt, the music tracks and the five ambience loops.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "audio.h"
#include "modules.h"
#include "package.h"
#include "synth_ambience.h"
#include "synth_music.h"
#include "synth_voices.h"

namespace ContentGen {

namespace {

struct Job {
    std::string path;  // archive path
    std::function<Audio()> make;
    float quality;
};

}  // namespace

void addSounds(Package& pkg) {
    std::vector<Job> jobs;
    for (EffectFile& f : effectFiles()) jobs.push_back({"data/sfx/" + f.name + ".ogg", std::move(f.make), 0.3f});

    // Voice numbers are the line positions in the table; each line ends in a
    // comment so that the line break stays out of the file name.
    std::ostringstream table;
    table << "# Sound table: one voice per line, numbered from 0 in line order.\n"
          << "# count, format, 9 parameters, bypass flags, file name; the comment ends each line.\n";
    std::vector<VoiceLine> voices = soundTableVoices();
    for (size_t v = 0; v < voices.size(); ++v)
        table << "1, AT9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, app0:/data/sfx/" << voices[v].file << ".at9 # " << v << " "
              << voices[v].what << "\n";
    pkg.addText("settings/config.txt", table.str());

    for (int i = 1; i <= kMusicTrackCount; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "data/sfx/music/track%02d.ogg", i);
        jobs.push_back({name, [i] { return synthMusicTrack(i); }, 0.3f});
    }
    for (int s = 0; s < kAmbienceCount; ++s) jobs.push_back({ambienceFileName(s), [s] { return synthAmbience(s); }, 0.2f});
    // The long jobs first, so that no core is left with one at the end.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return (a.path.find("/music/") != std::string::npos) > (b.path.find("/music/") != std::string::npos);
    });

    // Synthesis and encoding dominate the generator's time: spread the files
    // over the cores. Each job depends on its own name only.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            Audio a = jobs[j].make();
            pkg.add(jobs[j].path, encodeOgg(a, jobs[j].quality, jobs[j].path));
        }
    };
    unsigned n = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
}

}  // namespace ContentGen
