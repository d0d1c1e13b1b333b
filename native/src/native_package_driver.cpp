/*
 * Drives an app::PackageRun against the local file system. runPackageSteps asks the run for its
 * next step and performs reads and writes against the NativeSource and the package folder. It
 * reports each outcome back with run.complete before asking again, until the run says finished or
 * failed. Entry content may be in memory, in a file on disk, or inside a disk image; an image is
 * read whole and cut by app::imageEntryBytes. runPackageActionInNewPackage creates the package
 * folder first and then runs the request into it.
 */
#include "vexmoor/native/native_package_driver.hpp"

#include <utility>

#include "vexmoor/app/intake.hpp"
#include "vexmoor/native/export_package.hpp"
#include "vexmoor/native/package_files.hpp"
#include "vexmoor/native/utf8_path.hpp"

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;

// The one reason given for any missing content: an index past the list, an empty slot, or an image
// step when the source has no image file.
constexpr const char* kNoBytes = "No readable file bytes are available.";

// Merges the lambdas passed to it into one visitor, so std::visit calls the overload for the
// variant's current alternative.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

Error noBytes() { return makeError(ErrorCode::notFound, kNoBytes); }

StepOutcome outcomeOf(const Result<void>& done) {
  return done ? StepOutcome::ok() : StepOutcome::failedWith(done.errorText());
}

// An index at or past the end of entries gives nullptr, which entryBytes and writeContent turn
// into noBytes.
const NativeEntryContent* entryContent(const NativeSource& source, std::size_t index) {
  return index < source.entries.size() ? &source.entries[index] : nullptr;
}

// Each call reads the whole image file into memory before app::imageEntryBytes picks this entry
// out of it by its scanned record.
Result<Bytes> imageFileBytes(const ImageFileEntry& entry) {
  Result<Bytes> image = readFileBytes(entry.image);
  if (!image) return image;
  return app::imageEntryBytes(*image, entry.scanned);
}

// The whole content of an entry, wherever it is.
Result<Bytes> entryBytes(const NativeEntryContent* content) {
  if (content == nullptr) return noBytes();
  return std::visit(Overloaded{
                        [](const std::monostate&) -> Result<Bytes> { return noBytes(); },
                        [](const Bytes& bytes) -> Result<Bytes> { return bytes; },
                        [](const fs::path& path) { return readFileBytes(path); },
                        [](const ImageFileEntry& entry) { return imageFileBytes(entry); },
                    },
                    *content);
}

// A failed read goes to the run as a failed outcome, not as an error from runPackageSteps, so the
// loop keeps going and the run chooses what follows.
StepOutcome readEntry(const NativeSource& source, std::size_t index) {
  Result<Bytes> read = entryBytes(entryContent(source, index));
  if (!read) return StepOutcome::failedWith(read.errorText());
  return StepOutcome::read(std::move(*read));
}

// Files on disk are streamed by copyToNewFile, while image entries are first held whole in memory
// and then written.
Result<void> writeContent(const NativeEntryContent* content, const fs::path& target) {
  if (content == nullptr) return noBytes();
  return std::visit(Overloaded{
                        [](const std::monostate&) -> Result<void> { return noBytes(); },
                        [&](const Bytes& bytes) { return writeNewFile(target, bytes); },
                        [&](const fs::path& path) { return copyToNewFile(path, target); },
                        [&](const ImageFileEntry& entry) -> Result<void> {
                          Result<Bytes> bytes = imageFileBytes(entry);
                          if (!bytes) return bytes.error();
                          return writeNewFile(target, *bytes);
                        },
                    },
                    *content);
}

// The step's path is already safe and "/"-separated: it is joined as it is.
Result<void> write(const PackageStep& step, const fs::path& packagePath, const NativeSource& source) {
  // relativePath is UTF-8, so it goes through utf8Path to keep non-ASCII names intact on Windows.
  const fs::path target = packagePath / utf8Path(step.relativePath);
  return std::visit(Overloaded{
                        [&](const std::string& text) {
                          return writeNewFile(target, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                               text.size()));
                        },
                        [&](const vexmoor::Bytes& bytes) { return writeNewFile(target, bytes); },
                        [&](const EntryContent& entry) {
                          return writeContent(entryContent(source, entry.index), target);
                        },
                        [&](const ImageFileContent&) -> Result<void> {
                          // An image copy step without an image file in the source fails with the
                          // same noBytes reason as an empty entry.
                          if (!source.imageFile) return noBytes();
                          return copyToNewFile(*source.imageFile, target);
                        },
                    },
                    step.data);
}

}  // namespace

Result<PackageResult> runPackageSteps(app::PackageRun& run, const fs::path& packagePath, const NativeSource& source,
                                      const ProgressSink& onProgress, const FailureSink& onFailure) {
  // Each step from run.next() is used and then answered with run.complete before next() is called
  // again; only finished and failed leave the loop.
  for (;;) {
    const PackageStep& step = run.next();
    switch (step.kind) {
      case StepKind::finished:
        // A finished step that carries no result answers a default PackageResult.
        return step.result ? *step.result : PackageResult{};
      case StepKind::failed:
        return makeError(ErrorCode::io, step.failure);
      case StepKind::readEntry:
        run.complete(readEntry(source, step.entryIndex));
        break;
      case StepKind::write: {
        const Result<void> written = write(step, packagePath, source);
        // A failed write is told to onFailure, when one is set, and is also passed to the run as a
        // failed outcome. One bad file therefore does not end the loop by itself.
        if (!written && onFailure) onFailure(step.relativePath, written.errorText());
        run.complete(outcomeOf(written));
        break;
      }
      case StepKind::progress:
        if (onProgress) onProgress(step.progress);
        run.complete(StepOutcome::ok());
        break;
    }
  }
}

Result<WrittenPackage> runPackageActionInNewPackage(const std::string& parentDestination, app::PackageRequest request,
                                                    const NativeSource& source, const ProgressSink& onProgress,
                                                    const FailureSink& onFailure) {
  Result<PackageInfo> folder = createExportPackage(parentDestination);
  if (!folder) return folder.error();
  request.backupFolderName = folder->packageName;
  app::PackageRun run(std::move(request));
  // If the steps fail, the new package folder stays on disk and only the error is returned.
  Result<PackageResult> result = runPackageSteps(run, folder->packagePath, source, onProgress, onFailure);
  if (!result) return result.error();
  return WrittenPackage{std::move(*folder), std::move(*result)};
}

}  // namespace vexmoor::native
