/*
 * Runs parsed script lines one after another against the shared HostState and the platform
 * desktop. Most commands only set up state: globals, arguments, data blocks, units, message
 * catalogue, registry file, test faults and queued dialog events. "load" opens a plug-in module,
 * and "call" invokes one of its exports and records the result, the arguments left and the new
 * faults. Any malformed line throws ScriptError, which ends the run. Report then gathers the
 * plug-ins, the calls and the final state into one JSON object.
 */
#include "runner.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "host_state.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/module.h"

namespace hostsim {

void* MainWindowHandle();

namespace {

// The count includes the command word, so "load X" must have exactly 2 words.
void Expect(const ScriptLine& line, std::size_t words, const char* usage) {
  if (line.words.size() != words) throw ScriptError(line.origin + ": usage: " + usage);
}

// from_chars takes no leading '+' or blank and no trailing text, so "+3" and "12x" both fail, and
// a value beyond int fails too.
int ToInt(const ScriptLine& line, const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw ScriptError(line.origin + ": '" + text + "' is not an integer");
  return value;
}

// stod stops at the first character it cannot use, so "1.5x" gives used 3 of 4 and is rejected.
// Overflow throws inside stod and ends in the same error.
double ToDouble(const ScriptLine& line, const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw ScriptError(line.origin + ": '" + text + "' is not a number");
}

// The words that follow an event's word in a script line, each after a blank.
const char* ArgumentWords(platform::EventArguments arguments) {
  switch (arguments) {
    case platform::EventArguments::None: return "";
    case platform::EventArguments::Control: return " CONTROL_ID";
    case platform::EventArguments::ControlAndText: return " CONTROL_ID TEXT";
    case platform::EventArguments::ControlAndIndex: return " CONTROL_ID INDEX";
    case platform::EventArguments::ControlRowAndColumn: return " CONTROL_ID ROW COLUMN";
    case platform::EventArguments::Step: return " K";
  }
  // Only reached for a value outside the listed enumerators.
  return "";
}

// Queues a user event for the dialog that the next call shows; false for other commands.
bool QueueUserEvent(const ScriptLine& line) {
  const std::optional<platform::EventKind> kind = platform::EventKindNamed(line.words[0]);
  if (!kind) return false;
  const platform::EventKindEntry entry = platform::EntryOf(*kind);
  // The word count comes from the usage text. "ControlAndText" adds " CONTROL_ID TEXT", whose two
  // blanks mean 3 words in all.
  const std::string usage = std::string(entry.word) + ArgumentWords(entry.arguments);
  Expect(line, 1 + static_cast<std::size_t>(std::count(usage.begin(), usage.end(), ' ')), usage.c_str());
  platform::UserEvent event;
  event.kind = *kind;
  switch (entry.arguments) {
    case platform::EventArguments::None:
    case platform::EventArguments::Control: break;
    case platform::EventArguments::Step: event.index = ToInt(line, line.words[1]); break;
    case platform::EventArguments::ControlAndText: event.text = line.words[2]; break;
    case platform::EventArguments::ControlAndIndex: event.index = ToInt(line, line.words[2]); break;
    case platform::EventArguments::ControlRowAndColumn:
      event.index = ToInt(line, line.words[2]);
      event.column = ToInt(line, line.words[3]);
      break;
  }
  // Every kind that names a control has it as the first word after the event's word. Step's first
  // word is K, and it is already stored as the index.
  if (entry.arguments != platform::EventArguments::None && entry.arguments != platform::EventArguments::Step)
    event.control = ToInt(line, line.words[1]);
  // Queued on the shared desktop, where the dialog of a later call takes it. Any events left
  // unused show up as events_left in the report.
  platform::TheDesktop().events.push_back(event);
  return true;
}

nlohmann::json ToJson(const Value& value) {
  if (auto* i = std::get_if<int>(&value)) return *i;
  if (auto* d = std::get_if<double>(&value)) return *d;
  return platform::ReadableUtf8(std::get<std::string>(value));
}

// "tecread", "bin/tecread.so" and "C:\\x\\tecread.dll" all name the plug-in tecread.
std::string PluginBaseName(const std::string& name) {
  // The name must be longer than the extension, so a file called just ".so" keeps its name.
  std::string base = platform::ExtractFileName(name);
  for (const char* extension : {".so", ".dll", ".DLL"})
    if (base.size() > std::strlen(extension) && base.ends_with(extension)) base.resize(base.size() - std::strlen(extension));
  return base;
}

}  // namespace

// Frees every module ever loaded, including those replaced by a later "load", because plugin_
// holds only the latest.
Runner::~Runner() {
  for (void* module : loaded_) platform::FreeModule(module);
}

// Absolute paths and runs without a base folder are unchanged. With the base "tests", "lib/x.so"
// becomes "tests/lib/x.so".
std::string Runner::Resolve(const std::string& path) const {
  if (path.empty() || path[0] == '/' || baseFolder_.empty()) return path;
  return baseFolder_ + "/" + path;
}

// Any slash or dot makes the name a path, so "tecread.so" is resolved against the script folder
// rather than the executable folder.
std::string Runner::ResolvePlugin(const std::string& name) const {
  // A bare name ("tecread") is a plug-in built beside hostsim.
  if (name.find('/') == std::string::npos && name.find('.') == std::string::npos)
    return platform::ExecutableFolder() + "/" + platform::ModuleFileName(name);
  return Resolve(name);
}

void Runner::Run(const std::vector<ScriptLine>& lines) {
  auto& state = State();
  // emplace leaves an existing value alone, so only an unset root directory becomes empty.
  state.globals.emplace("$_root_dir", "");
  // The default main window is 1280 by 1024 at the origin. A "window" line replaces it.
  platform::TheDesktop().windows[MainWindowHandle()] = {0, 0, 1280, 1024};
  for (const ScriptLine& line : lines) Execute(line);
}

void Runner::Execute(const ScriptLine& line) {
  auto& state = State();
  const std::string& command = line.words[0];
  if (command == "load") {
    Expect(line, 2, "load PLUGIN");
    const std::string path = ResolvePlugin(line.words[1]);
    // A later "load" points all later calls at the new module. The earlier module stays open in
    // loaded_.
    plugin_ = platform::LoadModule(path);
    if (!plugin_)
      throw ScriptError(line.origin + ": cannot load plug-in " + path + ": " +
                        platform::LastModuleError());
    loaded_.push_back(plugin_);
    pluginName_ = line.words[1];
    // Which build of the plug-in answered: the version its file carries.
    const std::string version = platform::LibraryFileVersion(path);
    // An empty version is reported as null, not as an empty string.
    plugins_.push_back({{"name", PluginBaseName(line.words[1])},
                        {"version", version.empty() ? nlohmann::json() : nlohmann::json(version)}});
  } else if (command == "global") {
    Expect(line, 3, "global NAME VALUE");
    state.globals[line.words[1]] = line.words[2];
  } else if (command == "unset") {
    Expect(line, 2, "unset NAME");
    state.globals.erase(line.words[1]);
  } else if (command == "arg") {
    Expect(line, 3, "arg string|int|double VALUE");
    const std::string& kind = line.words[1];
    Argument argument;
    if (kind == "string") argument.value.emplace<std::string>(line.words[2]);
    else if (kind == "int") argument.value.emplace<int>(ToInt(line, line.words[2]));
    else if (kind == "double") argument.value.emplace<double>(ToDouble(line, line.words[2]));
    else throw ScriptError(line.origin + ": argument kind '" + kind + "' is not string, int or double");
    state.arguments.push_back(std::move(argument));
  } else if (command == "block") {
    Expect(line, 2, "block ID");
    // operator[] creates an empty block if there is none, and leaves an existing block untouched.
    state.blocks[ToInt(line, line.words[1])];
  } else if (command == "create-fails") {
    Expect(line, 1, "create-fails");
    state.failNextCreate = true;
  } else if (command == "units") {
    Expect(line, 2, "units FACTOR");
    state.units = ToDouble(line, line.words[1]);
  } else if (command == "window") {
    Expect(line, 5, "window LEFT TOP RIGHT BOTTOM");
    platform::TheDesktop().windows[MainWindowHandle()] = {
        ToInt(line, line.words[1]), ToInt(line, line.words[2]), ToInt(line, line.words[3]),
        ToInt(line, line.words[4])};
  } else if (command == "messages") {
    Expect(line, 2, "messages FILE");
    std::string error;
    if (!state.LoadCatalogue(Resolve(line.words[1]), &error)) throw ScriptError(line.origin + ": " + error);
  } else if (command == "message") {
    Expect(line, 3, "message NUMBER TEXT");
    state.catalogue[ToInt(line, line.words[1])] = line.words[2];
  } else if (command == "registry") {
    Expect(line, 2, "registry FILE");
    // A mistyped name would leave the plug-in an empty registry and blame the plug-in.
    const std::string file = Resolve(line.words[1]);
    if (!platform::FileExists(file)) throw ScriptError(line.origin + ": registry file " + file + " does not exist");
    // The path is passed through the environment, where the registry code looks for it.
    platform::SetEnvironment("WIRE_REGISTRY_FILE", file);
  } else if (command == "fault") {
    if (line.words.size() < 2 || line.words.size() > 4)
      throw ScriptError(line.origin + ": usage: fault SERVICE [bad_alloc|error|other] [N]");
    std::string setting = line.words[1];
    if (line.words.size() > 2) setting += ":" + line.words[2];
    // N passes through ToInt, so "007" is stored as 7, as in "io:error:7". The kind word is stored
    // without any check.
    if (line.words.size() > 3) setting += ":" + std::to_string(ToInt(line, line.words[3]));
    state.testFault = setting;
  } else if (command == "call") {
    Call(line);
  } else if (QueueUserEvent(line)) {
  } else {
    throw ScriptError(line.origin + ": unknown command '" + command + "'");
  }
}

void Runner::Call(const ScriptLine& line) {
  if (line.words.size() != 2 && !(line.words.size() == 3 && line.words[2] == "returns"))
    throw ScriptError(line.origin + ": usage: call EXPORT [returns]");
  if (!plugin_) throw ScriptError(line.origin + ": no plug-in loaded (use 'load PLUGIN' first)");
  const std::string& name = line.words[1];
  // Only the plug-in's own exports: "abort" or "free" of a library it uses is no export of it.
  void* entry = platform::FindOwnExport(plugin_, name.c_str());
  if (!entry) throw ScriptError(line.origin + ": plug-in " + pluginName_ + " has no export '" + name + "'");

  auto& state = State();
  // Cleared so that "result" is null unless this call stored an int.
  state.savedInt.reset();
  // Only faults added from this index on belong to this call.
  const std::size_t faultsBefore = state.errors.size();
  nlohmann::json call = {{"export", name}};
  if (line.words.size() == 3) {
    call["returned"] = reinterpret_cast<int (*)()>(entry)();
  } else {
    reinterpret_cast<void (*)()>(entry)();
  }
  call["result"] = state.savedInt ? nlohmann::json(*state.savedInt) : nlohmann::json();
  // With 3 arguments queued and 2 taken, this reports 1.
  call["arguments_left"] = state.arguments.size() - state.nextArgument;
  if (state.errors.size() > faultsBefore)
    call["faults"] = std::vector<std::string>(state.errors.begin() + faultsBefore, state.errors.end());
  calls_.push_back(call);
  // Each macro call has its own arguments, and a test fault is for one call only.
  state.testFault.clear();
  state.arguments.clear();
  state.nextArgument = 0;
}

nlohmann::json Runner::Report() const {
  const auto& state = State();
  nlohmann::json blocks = nlohmann::json::object();
  for (const auto& [id, block] : state.blocks) {
    nlohmann::json values = nlohmann::json::array();
    // Positions that SetValue skipped over appear as null.
    for (const auto& value : block.values) values.push_back(value ? ToJson(*value) : nlohmann::json());
    blocks[std::to_string(id)] = values;
  }
  // Plug-in texts are 8-bit code-page text; the report is UTF-8.
  nlohmann::json globals = nlohmann::json::object();
  for (const auto& [name, value] : state.globalsWritten) globals[name] = platform::ReadableUtf8(value);
  nlohmann::json messages = nlohmann::json::array();
  for (const auto& message : platform::TheDesktop().messages)
    messages.push_back({{"text", platform::ReadableUtf8(message.text)},
                        {"caption", platform::ReadableUtf8(message.caption)}});
  nlohmann::json dialogs = nlohmann::json::array();
  for (const auto& snapshot : platform::TheDesktop().dialogSnapshots)
    dialogs.push_back(nlohmann::json::parse(snapshot, nullptr, false));
  return {{"plugins", plugins_},
          {"calls", calls_},
          {"blocks", blocks},
          {"globals_written", globals},
          {"commands", state.commands},
          {"message_boxes", messages},
          {"dialogs", dialogs},
          {"events_left", platform::TheDesktop().events.size()},
          {"missing_api_calls", state.missingApiCalls}};
}

// Counts faults from the whole run, not from the last call only.
bool Runner::HadFaults() const { return !State().errors.empty(); }

}  // namespace hostsim
