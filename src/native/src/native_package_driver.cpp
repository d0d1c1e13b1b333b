/*
 * Drives a package run step by step on the local disk. runPackageSteps pulls each JSON step from
 * the run, performs it, and hands the outcome back with complete before asking for the next step.
 * Entry content is looked up by index in the NativeSource and can be in-memory bytes, a disk file
 * or a file inside a disk image. runPackageActionInNewPackage first makes a fresh package folder,
 * puts its name into the request, and adds the folder's record to the result.
 */
#include "vexmoor/native/native_package_driver.hpp"

#include <nlohmann/json.hpp>

#include "vexmoor/app/intake.hpp"
#include "vexmoor/native/export_package.hpp"
#include "vexmoor/native/package_files.hpp"

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The failure text for several cases: an entry with no content, an index past the source's
// entries, or a whole-image step when no image file is set.
constexpr const char* kNoBytes = "No readable file bytes are available.";

// Lets std::visit take one lambda per alternative.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A step's outcome as the run reads it.
std::string outcomeJson(const HostFailure& failure) {
  // Invalid UTF-8 is replaced when dumping, so a system message with stray bytes still gives valid
  // JSON.
  if (!failure) return R"({"done":true})";
  return Json{{"done", false}, {"message", *failure}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const NativeEntryContent* entryContent(const NativeSource& source, std::size_t index) {
  // An index outside the entries yields null, which every caller treats as no bytes.
  return index < source.entries.size() ? &source.entries[index] : nullptr;
}

// Reads the whole image file, then asks the application interface to cut out the one entry its
// ScannedFile record describes. Either failure is passed on as text.
HostAnswer<Bytes> imageFileBytes(const ImageFileEntry& entry) {
  HostAnswer<Bytes> image = readFileBytes(entry.image);
  if (!image) return image;
  app::BytesReply inner = app::imageEntryBytes(*image.value, entry.scannedFileJson);
  if (!inner.ok) return HostAnswer<Bytes>::failed(inner.error);
  return HostAnswer<Bytes>::ok(std::move(inner.bytes));
}

void readEntry(app::PackageRun& run, const NativeSource& source, std::size_t index) {
  const NativeEntryContent* content = entryContent(source, index);
  if (content == nullptr || std::holds_alternative<std::monostate>(*content)) {
    run.complete(outcomeJson(kNoBytes));
    return;
  }
  // In-memory bytes go back directly; a disk read happens only for path and image entries.
  if (const Bytes* bytes = std::get_if<Bytes>(content)) {
    run.complete(outcomeJson(std::nullopt), *bytes);
    return;
  }
  HostAnswer<Bytes> read = std::holds_alternative<ImageFileEntry>(*content)
                               ? imageFileBytes(std::get<ImageFileEntry>(*content))
                               : readFileBytes(std::get<fs::path>(*content));
  if (!read) {
    run.complete(outcomeJson(read.error));
    return;
  }
  run.complete(outcomeJson(std::nullopt), *read.value);
}

// Unlike readEntry, a plain file here is streamed by copyToNewFile rather than loaded. An image
// entry still loads the whole image.
HostFailure writeContent(const NativeEntryContent* content, const fs::path& target) {
  if (content == nullptr) return kNoBytes;
  return std::visit(Overloaded{
                        [](const std::monostate&) -> HostFailure { return kNoBytes; },
                        [&](const Bytes& bytes) { return writeNewFile(target, bytes); },
                        [&](const fs::path& path) { return copyToNewFile(path, target); },
                        [&](const ImageFileEntry& entry) -> HostFailure {
                          HostAnswer<Bytes> bytes = imageFileBytes(entry);
                          if (!bytes) return bytes.error;
                          return writeNewFile(target, *bytes.value);
                        },
                    },
                    *content);
}

// The step's path is already safe and "/"-separated: it is joined as it is.
HostFailure write(app::PackageRun& run, const Json& step, const fs::path& packagePath, const NativeSource& source) {
  const fs::path target = packagePath / fs::path(step.value("path", std::string()));
  const std::string content = step.value("content", std::string());
  if (content == "text") {
    const std::string text = step.value("text", std::string());
    return writeNewFile(target, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // "bytes" writes what the run attached to this step. Any content kind other than text, bytes or
  // entry copies the whole source image file.
  if (content == "bytes") return writeNewFile(target, run.stepBytes());
  // A missing entryIndex falls back to entry 0.
  if (content == "entry") return writeContent(entryContent(source, step.value("entryIndex", std::size_t{0})), target);
  if (!source.imageFile) return kNoBytes;
  return copyToNewFile(*source.imageFile, target);
}

Progress progressOf(const Json& progress) {
  return {progress.value("phase", std::string()), progress.value("completed", std::size_t{0}),
          progress.value("total", std::size_t{0}), progress.value("message", std::string())};
}

}  // namespace

HostAnswer<std::string> runPackageSteps(app::PackageRun& run, const fs::path& packagePath, const NativeSource& source,
                                        const ProgressSink& onProgress, const FailureSink& onFailure) {
  // Loops until the run answers finished or failed. Every other step is completed exactly once
  // before next is called again.
  for (;;) {
    const Json step = Json::parse(run.next());
    const std::string kind = step.at("kind").get<std::string>();
    if (kind == "finished") return HostAnswer<std::string>::ok(step.at("result").dump(-1, ' ', false, Json::error_handler_t::replace));
    if (kind == "failed") return HostAnswer<std::string>::failed(step.at("failure").get<std::string>());
    if (kind == "readEntry") {
      readEntry(run, source, step.at("entryIndex").get<std::size_t>());
    } else if (kind == "write") {
      const HostFailure failure = write(run, step, packagePath, source);
      // A failed write goes to onFailure and to the run, but this loop does not stop on it; the
      // run decides whether to go on.
      if (failure && onFailure) onFailure(step.value("path", std::string()), *failure);
      run.complete(outcomeJson(failure));
    } else {
      // Any kind not matched above is treated as a progress report.
      if (onProgress) onProgress(progressOf(step.at("progress")));
      run.complete(outcomeJson(std::nullopt));
    }
  }
}

HostAnswer<std::string> runPackageActionInNewPackage(const std::string& parentDestination,
                                                     std::string_view requestJson, const NativeSource& source,
                                                     const ProgressSink& onProgress, const FailureSink& onFailure) {
  // Parsing with allow_exceptions false turns bad text into a discarded value, which then fails
  // the object check.
  Json request = Json::parse(requestJson.begin(), requestJson.end(), nullptr, false);
  if (!request.is_object()) return HostAnswer<std::string>::failed("The package request is not a JSON object.");
  // The folder exists before the run starts, so a run that fails afterwards leaves that folder in
  // place.
  HostAnswer<PackageInfo> package = createExportPackage(parentDestination);
  if (!package) return HostAnswer<std::string>::failed(package.error);
  // Overwrites any backupFolderName the caller sent with the new folder's name.
  request["backupFolderName"] = package.value->packageName;
  app::PackageRun run(request.dump(-1, ' ', false, Json::error_handler_t::replace));
  HostAnswer<std::string> answer = runPackageSteps(run, package.value->packagePath, source, onProgress, onFailure);
  if (!answer) return answer;
  Json result = Json::parse(*answer.value);
  result["packageInfo"] = toJson(*package.value);
  return HostAnswer<std::string>::ok(result.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace vexmoor::native
