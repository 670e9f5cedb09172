// A preset file, read as the preset scan reads one; a program that results
// must write a document that reads back to the same document.

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "fuzz/FuzzSupport.h"
#include "source/VstSynth.h"

#include <memory>

namespace {

// The product's table, filled before the factory that indexes it is made.
struct ProductTable {
    ProductTable()
    {
        const auto engine = std::make_unique<VstSynth>(nullptr, nullptr, nullptr);
        engine->defineParameters(parameters);
    }
    Parameters parameters;
};

struct Reader : ProductTable {
    MessageList messages;
    ProgramFactory factory{parameters, "Quorin", "1.0.2", messages};
    Fuzz::ScratchFile file{Fuzz::privateHome() + "/preset.yaml"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Reader* reader = new Reader();
    reader->messages = MessageList();
    const std::unique_ptr<Program> program = reader->factory.programFromFile(reader->file.write(data, size));
    if (!program)
        return 0;
    const std::string document = reader->factory.programToYaml(program.get());
    const std::unique_ptr<Program> reread = reader->factory.programFromText(document);
    if (!reread || reader->factory.programToYaml(reread.get()) != document)
        __builtin_trap();
    return 0;
}
