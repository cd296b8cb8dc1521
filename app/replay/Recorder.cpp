/*
 * Attaches to a session and passes what happens in it to the writer. The header is taken before
 * the first frame, so its settings are those the run starts from.
 */
#include "app/replay/Recorder.h"

#include "app/GameSession.h"
#include "app/SaveTransfer.h"
#include "app/replay/BuildVersion.h"
#include "app/replay/ContentVersion.h"

namespace app {

RecordingHeader Recorder::headerOf(GameSession& session, std::string front, nlohmann::json details) {
    const SessionOptions& options = session.options();
    RecordingHeader header;
    header.front = std::move(front);
    header.seed = options.seed;
    header.lang = session.world().gameLanguage();
    header.native = options.native;
    header.build = buildVersion();
    header.content = contentVersion(options.contentDir);
    header.settings =
        SaveTransfer(options.dataDir, SaveFile::Wardrobe::fromContent(options.contentDir)).currentEntries();
    header.details = std::move(details);
    return header;
}

Recorder::Recorder(const std::filesystem::path& file, GameSession& session, std::string front, nlohmann::json details)
    : session_(session), writer_(file, headerOf(session, std::move(front), std::move(details))),
      hash_(session.world()) {
    // Comes last: if the header or the file fails and throws, the session has not yet been given a
    // pointer to this recorder.
    session_.record(this);
}

Recorder::~Recorder() { session_.record(nullptr); }

void Recorder::frameDone(float frameTime) {
    // The frame is written before any hash, so a hash line follows the frame that completed its
    // second.
    writer_.frame(frameTime, session_.world().input().state());
    clock_ += frameTime;
    // A loop, because one long frame can pass several seconds: 2.5 s from the start writes hashes
    // for seconds 1 and 2 and leaves nextSecond_ at 3.
    for (; clock_ >= nextSecond_; ++nextSecond_) writer_.hash(nextSecond_, hash_.take());
}

void Recorder::request(const nlohmann::json& request) { writer_.request(request); }

} // namespace app
