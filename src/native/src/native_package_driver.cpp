#include "vexmoor/native/native_package_driver.hpp"

#include "vexmoor/export/package_naming.hpp"
#include "vexmoor/native/export_package.hpp"
#include "vexmoor/native/package_files.hpp"

namespace vexmoor::native {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNoBytes = "No readable file bytes are available.";

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

const NativeEntryContent* entryContent(const NativeSource& source, std::size_t index) {
  return index < source.entries.size() ? &source.entries[index] : nullptr;
}

StepOutcome asOutcome(const HostFailure& failure) {
  return failure ? StepOutcome::failedWith(*failure) : StepOutcome::ok();
}

StepOutcome readEntry(const NativeSource& source, std::size_t index) {
  const NativeEntryContent* content = entryContent(source, index);
  if (content == nullptr) return StepOutcome::failedWith(kNoBytes);
  return std::visit(Overloaded{
                        [](const std::monostate&) { return StepOutcome::failedWith(kNoBytes); },
                        [](const Bytes& bytes) { return StepOutcome::read(bytes); },
                        [](const fs::path& path) {
                          HostAnswer<Bytes> read = readFileBytes(path);
                          return read ? StepOutcome::read(std::move(*read.value))
                                      : StepOutcome::failedWith(read.error);
                        },
                    },
                    *content);
}

StepOutcome writeContent(const NativeEntryContent* content, const fs::path& target) {
  if (content == nullptr) return StepOutcome::failedWith(kNoBytes);
  return std::visit(Overloaded{
                        [](const std::monostate&) { return StepOutcome::failedWith(kNoBytes); },
                        [&](const Bytes& bytes) { return asOutcome(writeBinaryFile(target, bytes)); },
                        [&](const fs::path& path) { return asOutcome(copyFileBytes(path, target)); },
                    },
                    *content);
}

StepOutcome write(const PackageStep& step, const std::string& packagePath, const NativeSource& source) {
  const fs::path target(packageFilePath(packagePath, step.relativePath));
  return std::visit(Overloaded{
                        [&](const std::string& text) { return asOutcome(writeTextFile(target, text)); },
                        [&](const Bytes& bytes) { return asOutcome(writeBinaryFile(target, bytes)); },
                        [&](const EntryContent& entry) {
                          return writeContent(entryContent(source, entry.index), target);
                        },
                        [&](const ImageFileContent&) {
                          if (!source.imageFile) return StepOutcome::failedWith(kNoBytes);
                          return asOutcome(copyFileBytes(*source.imageFile, target));
                        },
                    },
                    step.data);
}

}  // namespace

HostAnswer<PackageResult> runPackageSteps(PackageSteps& steps, const std::string& packagePath,
                                          const NativeSource& source, const ProgressSink& onProgress) {
  for (;;) {
    const PackageStep& step = steps.next();
    switch (step.kind) {
      case StepKind::finished:
        return HostAnswer<PackageResult>::ok(*step.result);
      case StepKind::failed:
        return HostAnswer<PackageResult>::failed(step.failure);
      case StepKind::readEntry:
        steps.complete(readEntry(source, step.entryIndex));
        break;
      case StepKind::write:
        steps.complete(write(step, packagePath, source));
        break;
      case StepKind::progress:
        if (onProgress) onProgress(step.progress);
        steps.complete(StepOutcome::ok());
        break;
    }
  }
}

HostAnswer<PackageResult> runPackageActionInNewPackage(const std::string& parentDestination,
                                                       PackageActionRequest request, const NativeSource& source,
                                                       const ProgressSink& onProgress) {
  HostAnswer<PackageInfo> package = createExportPackage(parentDestination);
  if (!package) return HostAnswer<PackageResult>::failed(package.error);
  request.backupFolderName = package.value->packageName;
  PackageSteps steps(std::move(request));
  HostAnswer<PackageResult> answer = runPackageSteps(steps, package.value->packagePath, source, onProgress);
  if (answer) answer.value->packageInfo = *package.value;
  return answer;
}

}  // namespace vexmoor::native
