/*
 * Declares the whole command-line grammar with CLI11, parses it once and then hands over to the
 * front end that was asked for. The options write into local variables of run, so their values
 * count only after the parse; the branches behind it copy them into the options of the chosen
 * front end. Values common to the subcommands gather in one structure, whose session method turns
 * them into session options with a fallback for the native side that the caller picks. What a
 * branch returns is the exit status of the program. Without a subcommand the help is printed.
 */
#include "app/CommandLine.h"

#include "app/ContentFolder.h"
#include "app/DataFolder.h"
#include "app/Driver.h"
#include "app/PlayClient.h"
#include "app/SaveTransfer.h"
#include "app/SessionSim.h"
#include "app/Sim.h"
#include "app/replay/Replayer.h"
#include "platform/headless/EnvironmentLanguage.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <optional>

namespace app {

namespace {

/// Values of the options common to every subcommand, as given.
struct CommonOptions {
    // Stays unset when the option is not given, so each branch of run can decide what that means:
    // play fills in the default folder, drive leaves the choice to start, and sim passes the
    // absence on.
    std::optional<std::string> dataDir;
    // The option's check admits 0 or more only, so the cast to unsigned in session keeps the value
    // as typed.
    std::int64_t seed = 0;
    std::string lang;
    // Optional so that session can tell "not given" from a choice and use the caller's fallback
    // only in the first case.
    std::optional<std::string> native;
    // Worked out before the parse, which lets the help show the real path as the default.
    std::string contentDir = ContentFolder::defaultPath().string();

    /// The options for a game process state; `native` falls back to the front end's own default.
    SessionOptions session(NativeSide fallback) const {
        // Fields without a value given keep the defaults of SessionOptions; run relies on this
        // when it tests for an empty dataDir.
        SessionOptions o;
        if (dataDir) o.dataDir = *dataDir;
        o.seed = static_cast<std::uint64_t>(seed);
        o.lang = lang;
        // The result of parseNativeSide is used without a test. That holds because the IsMember
        // check on --native has already refused other words; a name added to that list must be
        // known to parseNativeSide too.
        o.native = native ? *parseNativeSide(*native) : fallback;
        o.contentDir = contentDir;
        return o;
    }
};

// A CLI11 validator function: an empty result accepts the value, and any other text is the reason
// for refusing it.
std::string languageCheck(const std::string& code) {
    try {
        // The object is dropped at once; it is built only because its constructor throws on a code
        // it does not take.
        platform::EnvironmentLanguage language(code);
    } catch (const std::exception& error) { return error.what(); }
    return {};
}

// The options keep references to the fields of o, so o has to outlive the parse. In run it is a
// local declared right after the app.
void addCommonOptions(CLI::App& app, CommonOptions& o) {
    // Looked up here only to word the help. A missing default folder is no error at this point,
    // since it matters only to the subcommands that need one.
    const auto folder = DataFolder::defaultPath();
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the stored settings (settings.db in it; created when missing). Default: " +
                       (folder ? folder->string() : std::string("none, HOME is not set")) +
                       " ($XDG_DATA_HOME/dash-arena, else ~/.local/share/dash-arena). For drive it is the data_dir "
                       "of a start request that names none; without it, start must name one.");
    app.add_option("--seed", o.seed,
                   "Seed of the game's one random generator (0 or more); same seed and inputs, same run")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    // The language is checked during the parse, so a bad code ends as a usage error before any
    // window, game or folder is touched.
    app.add_option(
           "--lang", o.lang,
           "Language code to play in (en, zh, ru, pt, fr, vi, ar; any other plays in English; C shows every text "
           "as written). Default: the language kept by the window, else from LANGUAGE, LC_ALL, LC_MESSAGES or "
           "LANG")
        ->check(CLI::Validator(languageCheck, "LANG"));
    app.add_option("--native", o.native,
                   "The native side: scripted (calls recorded and succeed, answered only by the driver's native "
                   "request), desktop (answered as a phone would: videos after 1 s, the channel request, notices "
                   "logged), none (every call fails). Default: scripted for drive, desktop otherwise")
        ->check(CLI::IsMember({"scripted", "desktop", "none"}));
    app.add_option("--content-dir", o.contentDir, "Folder of the scenes and templates (build.json in it)")
        ->capture_default_str();
}

// Does both directions of save. It returns 0 when the transfer is done, 1 when something threw,
// and 2 when there is no data folder to work on.
int runSave(const CommonOptions& common, bool exporting, const std::string& file, bool replace, std::ostream& out,
            std::ostream& err) {
    const char* command = exporting ? "dash-arena save export: " : "dash-arena save import: ";
    std::filesystem::path dataDir;
    // A folder named by the user wins; the default one is looked up only without it.
    if (common.dataDir) dataDir = *common.dataDir;
    else if (const auto folder = DataFolder::defaultPath()) dataDir = *folder;
    else {
        err << command << "no data folder (HOME is not set): give --data-dir\n";
        return 2;
    }
    // The try block also covers the making of the transfer and the reading of the wardrobe, so a
    // fault there is reported under the same command prefix with status 1.
    try {
        // The wardrobe comes from the content folder, which is why --content-dir matters to save
        // as well.
        SaveTransfer transfer(dataDir, SaveFile::Wardrobe::fromContent(common.contentDir));
        if (exporting) {
            const int entries = transfer.exportTo(file, err);
            out << "exported " << entries << " entries from \"" << dataDir.string() << "\" to \"" << file << "\"\n";
            return 0;
        }
        const SaveTransfer::Imported imported = transfer.importFrom(file, replace);
        out << "imported " << imported.entries << " entries from \"" << file << "\" into \"" << dataDir.string()
            << "\"\n";
        // The backup is optional, and the line is left out when the import made none.
        if (imported.backup) out << "the progress replaced is kept in \"" << imported.backup->string() << "\"\n";
        return 0;
    } catch (const std::exception& error) {
        err << command << error.what() << '\n';
        return 1;
    }
}

} // namespace

// Works in three stages: declare the options, parse, then test the subcommands in turn. Only the
// last stage starts anything, so a mistake in the arguments has no side effects.
int CommandLine::run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                     bool outIsTerminal) {
    CLI::App app{"Dash Arena: a single-player 3D arena brawler.", "dash-arena"};
    // Allows no subcommand, which leads to the help at the end, or exactly one; two together are a
    // usage error.
    app.require_subcommand(0, 1);
    // Lets options of the app be written after a subcommand's name, as in "drive --seed 5".
    // Subcommands inherit the setting when they are added, so this has to come before the first
    // add_subcommand.
    app.fallthrough();
    CommonOptions common;
    addCommonOptions(app, common);

    CLI::App* drive = app.add_subcommand(
        "drive", "Speak the automation protocol: one JSON request a line on standard input, one JSON answer a line "
                 "on standard output, log lines on standard error (see docs/driver.md)");
    drive->footer("The options common to every subcommand (--data-dir, --seed, --lang, --native, --content-dir; see "
                  "dash-arena --help) may come before or after \"drive\". They are the defaults of the start "
                  "request's data_dir, seed, lang, native and content_dir.");
    DriverLimits driverLimits;
    // The option is read as a plain number of seconds, since the limit itself is a chrono
    // duration. It starts from the limit's own default, which the help then shows, and is turned
    // back into a duration after the parse.
    double requestSeconds = driverLimits.requestTime.count();
    drive
        ->add_option("--request-time-limit", requestSeconds,
                     "Seconds of wall time one request may take: frames and run stop between frames once it has "
                     "passed and answer with an error (the frames that ran stay run)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);

    std::string driveRecord;
    drive->add_option("--record", driveRecord,
                      "Record the game that start makes into FILE for dash-arena replay (see docs/replay.md)");

    CLI::App* play =
        app.add_subcommand("play", "Play in a desktop window (SDL2 + OpenGL): mouse or touch drag to steer, "
                                   "release to dash; WASD or arrows with Space; a game controller");
    PlayOptions playOptions;
    // Empty means not given; after the parse they are copied into playOptions only when they hold
    // something.
    std::string screenshot, script;
    play->add_option("--screenshot", screenshot, "Write a PNG of the window after --after seconds, then close");
    play->add_option("--after", playOptions.after, "Seconds of play before --screenshot")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    play->add_option("--script", script,
                     "Driver requests (docs/driver.md), one JSON line each, run against the window's game; answers on "
                     "standard output. Beside the driver's: tap/mouse (object or canvas x, y), key, button, text, "
                     "blur, screenshot (file)");
    std::string playRecord;
    play->add_option("--record", playRecord, "Record the game into FILE for dash-arena replay (see docs/replay.md)");
    play->add_option("--width", playOptions.width, "Window width")->capture_default_str()->check(CLI::PositiveNumber);
    play->add_option("--height", playOptions.height, "Window height")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    play->footer("Keys: Escape pauses and continues a match, M mutes, + and - set the volume, N mutes the music, [ and "
                 "] set its volume, F11 full screen, F12 a "
                 "screenshot into the data folder. In the menu, the wardrobe, the pause panel and the results the "
                 "arrows (or a controller's pad or stick) move the focus, Enter (A) presses, Escape (B) goes back. "
                 "The common options (--data-dir, --seed, --lang, --native, --content-dir) apply.");
    SimOptions sim;
    bool simJson = false;
    CLI::App* simCommand = app.add_subcommand(
        "sim", "Play one match without a window, the player's fighter on autopilot, and print what a player would "
               "follow: bots entering, the countdown, pick-ups, kills and places, the results, the gold and the stored "
               "progress (see docs/sim.md)");
    // The option is kept because --matches and --offers exclude it: they belong to a whole
    // session, and giving either together with --scene is refused by the parse.
    CLI::Option* sceneOption = simCommand->add_option(
        "--scene", sim.scene, "The match to play: tutorial, 1, 2, 3 or 4; without it a whole session from the menu");
    SessionSimOptions session;
    simCommand->add_option("--matches", session.matches, "Without --scene: the games to play after the tutorial")
        ->excludes(sceneOption)
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // The words here and in the IsMember list of --offers must stay the same, because the later
    // lookup with at() throws on a word that is not in the map.
    const std::map<std::string, Offers> offerAnswers{
        {"speed", Offers::Speed}, {"weapon", Offers::Weapon}, {"decline", Offers::Decline}, {"fail", Offers::Fail}};
    std::string offers = "decline";
    simCommand
        ->add_option("--offers", offers,
                     "Without --scene: how the rewarded offers are answered: speed or weapon (take that start in the "
                     "offer window, the claim x3 and the free gold), decline (none of them), fail (ask for them and "
                     "close each video before its end)")
        ->capture_default_str()
        ->check(CLI::IsMember({"speed", "weapon", "decline", "fail"}))
        ->excludes(sceneOption);
    std::string simRecord;
    simCommand->add_option("--record", simRecord,
                           "Record the run into FILE for dash-arena replay (see docs/replay.md)");
    simCommand->add_flag("--json", simJson, "Print the same as one JSON document, and nothing else on standard output");
    // Bound to the options of a single match, but it holds for a session too, because sim.play is
    // copied into the session's options.
    simCommand->add_option("--max-seconds", sim.play.maxSeconds, "Stop after this many seconds of game time")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    simCommand->footer("Without --data-dir the run starts on a fresh temporary data folder, removed at the end. "
                       "Exit status 0 when the match ended, 2 when the game-time cap stopped it first.");

    CLI::App* replay = app.add_subcommand(
        "replay", "Play a recording (made with --record) back headless and print what sim prints; a recording "
                  "of another build or content, or one changed after it was made, is refused, and a replay that "
                  "stops playing as recorded says at which second (see docs/replay.md)");
    ReplayOptions replayOptions;
    std::string replayFile, replayScreenshot;
    bool replayJson = false;
    replay->add_option("FILE", replayFile, "The recording to play")->required();
    replay->add_flag("--window", replayOptions.window, "Show the game in a window as it plays, in real time");
    replay->add_option("--screenshot", replayScreenshot, "With --window: write a PNG of the last frame shown");
    replay->add_flag("--json", replayJson, "Print the report as one JSON document");
    replay->footer("Exit status 0 when the recording played back as recorded, 1 when it was refused, 2 when it "
                   "diverged. The content folder is --content-dir.");

    CLI::App* save = app.add_subcommand("save", "Move a player's stored progress between machines as one small JSON "
                                                "file (a version and a checksum in it)");
    // "save" alone is a usage error, unlike the bare program name, which prints the help.
    save->require_subcommand(1);
    // Shared by export and import, as only one of them can be present in a run.
    std::string saveFile;
    bool replace = false;
    CLI::App* saveExport = save->add_subcommand("export", "Write the progress of the data folder to FILE (a new file)");
    saveExport->add_option("FILE", saveFile, "The save file to write")->required();
    CLI::App* saveImport =
        save->add_subcommand("import", "Take the progress in FILE into the data folder, after checking all of it; "
                                       "on any fault nothing changes");
    saveImport->add_option("FILE", saveFile, "The save file to read")->required();
    saveImport->add_flag("--replace", replace,
                         "Replace the progress the folder holds: afterwards it holds exactly the file's entries, and "
                         "the progress replaced is kept beside the settings as settings-before-import-<time>.json");
    save->footer("The data folder is --data-dir, or the default one (see dash-arena --help).");

    // A request for help also arrives as a ParseError. app.exit tells the cases apart: help goes
    // to out with status 0, a usage error to err with another status.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) { return app.exit(error, out, err); }
    if (drive->parsed()) {
        driverLimits.requestTime = std::chrono::duration<double>(requestSeconds);
        Driver driver(common.session(NativeSide::Scripted), driverLimits);
        // Has to come before run, since start consults the record file at the moment it makes the
        // game.
        if (!driveRecord.empty()) driver.recordInto(driveRecord);
        // The status is 0 even when requests failed, as their errors are told in the answers.
        driver.run(in, out);
        return 0;
    }
    if (play->parsed()) {
        SessionOptions options = common.session(NativeSide::Desktop);
        // Play needs a folder of its own to keep progress in, so a missing one is replaced by the
        // default, or ends the command with status 2 when there is no default.
        if (options.dataDir.empty()) {
            const auto folder = DataFolder::defaultPath();
            if (!folder) {
                err << "dash-arena play: no data folder (HOME is not set): give --data-dir\n";
                return 2;
            }
            options.dataDir = *folder;
        }
        if (!screenshot.empty()) playOptions.screenshot = screenshot;
        if (!script.empty()) playOptions.script = script;
        if (!playRecord.empty()) playOptions.record = playRecord;
        try {
            // Inside the try block, so that a folder that cannot be made is reported like other
            // start faults; one that already exists is fine.
            std::filesystem::create_directories(options.dataDir);
            PlayClient client(options, playOptions, out);
            return client.run();
        } catch (const platform::NoWindowError& error) {
            // This handler stands before the general one so that a missing window keeps its own
            // exit status and does not end as 1.
            err << "dash-arena play: " << error.what() << '\n';
            return kNoWindow;
        } catch (const std::exception& error) {
            err << "dash-arena play: " << error.what() << '\n';
            return 1;
        }
    }
    if (simCommand->parsed()) {
        // The progress line is for a person watching a terminal, never part of what a program reads.
        if (outIsTerminal && !simJson) sim.play.progress = &out;
        if (sim.scene.empty()) {
            // No default data folder is filled in here, unlike for play, so a run without
            // --data-dir does not use the player's stored progress.
            session.session = common.session(NativeSide::Desktop);
            // Brings along --max-seconds and the progress stream, both of which were set on
            // sim.play.
            session.play = sim.play;
            session.offers = offerAnswers.at(offers);
            session.record = simRecord;
            return SessionSim::print(session, simJson, out, err);
        }
        sim.session = common.session(NativeSide::Desktop);
        sim.record = simRecord;
        return Sim::print(sim, simJson, out, err);
    }
    if (replay->parsed()) {
        replayOptions.file = replayFile;
        // Of the common options only the content folder reaches a replay; the data folder, seed,
        // language and native side given on the command line are not passed on.
        replayOptions.contentDir = common.contentDir;
        if (!replayScreenshot.empty()) replayOptions.screenshot = replayScreenshot;
        return Replayer::print(replayOptions, replayJson, out, err);
    }
    // save requires one of its two subcommands, so "not export" can only mean import.
    if (save->parsed()) return runSave(common, saveExport->parsed(), saveFile, replace, out, err);
    out << app.help();
    return 0;
}

} // namespace app
