/*
 * Turns the command line of vsthost into a HostOptions and supplies the usage text. One pass over
 * the arguments fills the options directly, except that notes, controllers and bends wait in a
 * list as plain numbers. After the pass, that list becomes timed MIDI events. The first bad
 * argument ends parsing with false and a message, leaving the options partly filled.
 */
#include "tools/HostOptions.h"

#include <charconv>
#include <cstring>

namespace Host {

namespace {

// Succeeds only if the number uses up the whole text, so "12x" and an empty text fail, as does
// "1.5" for an integer type. Leading spaces and a plus sign are refused too, since from_chars does
// not skip them.
template <typename Number>
bool parseNumber(const std::string& text, Number& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

// "a,b,c" into exactly count numbers.
bool parseList(const std::string& text, size_t count, std::vector<double>& values)
{
    values.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        double value;
        // At the last item comma is npos, and the huge count that results makes substr take the
        // rest of the text. An empty item fails to parse, so "60,,1" and a trailing comma are
        // refused.
        if (!parseNumber(text.substr(start, comma - start), value))
            return false;
        values.push_back(value);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values.size() == count;
}

// True for whole numbers within the bounds: 60 passes for 0 to 127, 60.5 does not. The bounds are
// tested first because converting a double that does not fit an int is undefined; NaN fails there
// as well.
bool inRange(double value, double low, double high)
{
    return value >= low && value <= high && double(int(value)) == value;
}

// A checked --note, --cc or --bend whose channel is not settled yet; values keeps the order of the
// command line.
struct PendingEvent {
    enum Kind { Note, Controller, Bend } kind;
    std::vector<double> values;
};

} // namespace

// The option names and defaults are written out by hand here, so a change in parseHostOptions or
// in the default settings needs the same change in this text.
std::string hostUsage()
{
    return "usage: vsthost PLUGIN.so [options]\n"
           "  --info                 print the plug-in's properties and parameters\n"
           "  --out FILE.wav         render to a 32-bit float WAV file\n"
           "  --rate HZ              sample rate (default 44100)\n"
           "  --block FRAMES         block size (default 512)\n"
           "  --length SECONDS       render length (default: last event plus --tail)\n"
           "  --tail SECONDS         time after the last event (default 1)\n"
           "  --tempo BPM            host tempo while playing (default 120)\n"
           "  --channel N            MIDI channel 1..16 of --note, --cc and --bend (default 1)\n"
           "  --note N,VEL,START,DUR a note: number, velocity, start and duration in seconds\n"
           "  --cc N,VALUE,TIME      a controller change at TIME seconds\n"
           "  --bend VALUE,TIME      a pitch bend, -8192..8191, at TIME seconds\n"
           "  --midi FILE.mid        play a standard MIDI file (with any --note, --cc, --bend)\n"
           "  --param INDEX=VALUE    set a parameter (0..1) before rendering\n"
           "  --load-chunk FILE      give the plug-in this chunk before rendering\n"
           "  --save-chunk FILE      write the plug-in's chunk after rendering\n"
           "  --program-chunk        use program chunks (index 1) instead of bank chunks\n";
}

bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error)
{
    options = HostOptions{};
    std::vector<PendingEvent> pending;
    int channel = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Takes the next argument whatever it looks like and moves i past it. A leading dash is no
        // obstacle, which lets "--bend -100,2" work.
        auto value = [&](std::string& text) {
            if (i + 1 >= argc) {
                error = argument + " needs a value";
                return false;
            }
            text = argv[++i];
            return true;
        };
        // Returns false so that a caller can set the message and leave in one statement.
        auto badValue = [&](const std::string& text) {
            error = "bad value for " + argument + ": \"" + text + "\"";
            return false;
        };
        std::string text;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--info") {
            options.showInfo = true;
        } else if (argument == "--program-chunk") {
            options.programChunk = true;
        } else if (argument == "--out" || argument == "--midi" || argument == "--load-chunk"
                   || argument == "--save-chunk") {
            if (!value(text))
                return false;
            // All four branches are strings inside options, so target refers to the chosen field
            // itself and the assignment below reaches it.
            std::string& target = argument == "--out"          ? options.outputWav
                                  : argument == "--midi"       ? options.midiFile
                                  : argument == "--load-chunk" ? options.loadChunk
                                                               : options.saveChunk;
            target = text;
        } else if (argument == "--rate" || argument == "--length" || argument == "--tail" || argument == "--tempo") {
            double number;
            if (!value(text))
                return false;
            // Written as a negated comparison so that NaN, which from_chars accepts as text, is
            // refused too. Infinity fails the upper limit.
            if (!parseNumber(text, number) || !(number >= 0.0) || number > 1e7)
                return badValue(text);
            if (argument == "--rate") {
                if (number < 1000.0)
                    return badValue(text);
                options.render.sampleRate = number;
            } else if (argument == "--length") {
                options.render.lengthSeconds = number;
            } else if (argument == "--tail") {
                options.render.tailSeconds = number;
            } else {
                // Negative numbers are already gone, so this turns away a tempo of zero; a length
                // or tail of zero is allowed.
                if (number <= 0.0)
                    return badValue(text);
                options.render.tempoBpm = number;
            }
        } else if (argument == "--block") {
            if (!value(text))
                return false;
            if (!parseNumber(text, options.render.blockSize) || options.render.blockSize < 1
                || options.render.blockSize > 65536)
                return badValue(text);
        } else if (argument == "--channel") {
            if (!value(text))
                return false;
            if (!parseNumber(text, channel) || channel < 1 || channel > 16)
                return badValue(text);
        } else if (argument == "--note" || argument == "--cc" || argument == "--bend") {
            if (!value(text))
                return false;
            PendingEvent event;
            event.kind = argument == "--note" ? PendingEvent::Note
                         : argument == "--cc" ? PendingEvent::Controller
                                              : PendingEvent::Bend;
            const size_t count = event.kind == PendingEvent::Note ? 4 : event.kind == PendingEvent::Controller ? 3 : 2;
            if (!parseList(text, count, event.values))
                return badValue(text);
            const auto& v = event.values;
            // The order is number, velocity, start, duration for a note, so "60,100,0.5,2" passes.
            // Note velocity starts at 1 because MIDI treats a note-on with velocity 0 as a
            // note-off. Numbers and values must be whole, while times may have fractions.
            const bool valid = event.kind == PendingEvent::Note
                                   ? inRange(v[0], 0, 127) && inRange(v[1], 1, 127) && v[2] >= 0 && v[3] > 0
                               : event.kind == PendingEvent::Controller
                                   ? inRange(v[0], 0, 127) && inRange(v[1], 0, 127) && v[2] >= 0
                                   : inRange(v[0], -8192, 8191) && v[1] >= 0;
            if (!valid)
                return badValue(text);
            pending.push_back(event);
        } else if (argument == "--param") {
            if (!value(text))
                return false;
            const size_t equals = text.find('=');
            VstInt32 index;
            float number;
            if (equals == std::string::npos || !parseNumber(text.substr(0, equals), index) || index < 0
                || !parseNumber(text.substr(equals + 1), number))
                return badValue(text);
            // Repeated settings of one index are all kept, in command-line order.
            options.parameters.emplace_back(index, number);
        } else if (!argument.empty() && argument[0] == '-') {
            // Tested before the plug-in path, so a mistyped option is reported instead of being
            // taken for a file name. A path that starts with a dash has to be given as "./-name".
            error = "unknown option " + argument;
            return false;
        } else if (options.pluginPath.empty()) {
            options.pluginPath = argument;
        } else {
            error = "more than one plug-in given: " + argument;
            return false;
        }
    }
    // Help needs no plug-in, but a bad argument elsewhere on the line still fails before this
    // point.
    if (!options.help && options.pluginPath.empty()) {
        error = "no plug-in given";
        return false;
    }
    // The channel is known only now: the last --channel applies to every event, including those
    // given before it. A note "60,100,0.5,2" becomes a note-on at 0.5 s and a note-off at 2.5 s.
    // The list follows the command line and is not sorted by time here.
    for (const PendingEvent& event : pending) {
        const auto& v = event.values;
        if (event.kind == PendingEvent::Note) {
            options.events.push_back(TimedMidiEvent::noteOn(v[2], channel, int(v[0]), int(v[1])));
            options.events.push_back(TimedMidiEvent::noteOff(v[2] + v[3], channel, int(v[0])));
        } else if (event.kind == PendingEvent::Controller) {
            options.events.push_back(TimedMidiEvent::controller(v[2], channel, int(v[0]), int(v[1])));
        } else {
            options.events.push_back(TimedMidiEvent::pitchBend(v[1], channel, int(v[0])));
        }
    }
    return true;
}

} // namespace Host
