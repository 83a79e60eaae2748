#include "core/molecules/molecule_module.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/molecules/compound_identity.h"

namespace identity {

namespace {

struct LoadedModule {
  MoleculeKeyerMaker makeKeyer = nullptr;
  std::string toolkit;  // "RDKit 2022.09.5"
  std::string failure;  // why there is none
};

LoadedModule Load();

// Where the module may be: beside the program (the build tree), and at its installed place relative
// to the program. The program is found through the kernel, never through its arguments, the
// environment or the working directory, which whoever starts it controls. (The Python module's
// program is Debian's Python, in /usr/bin, so it finds the module that identity-cli installs.) A
// Python extension that links the core looks beside itself first, where pip installs the module
// with it: its absolute name is the one Python loaded it by.
std::vector<std::filesystem::path> ModulePlaces() {
  std::vector<std::filesystem::path> places;
  if (std::string_view(IDENTITY_MOLECULE_MODULE).empty()) return places;  // a build without RDKit
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return places;
  Dl_info code{};
  link_map* object = nullptr;  // the loader's own name of it: the program's is "", not its arguments' one
  if (dladdr1(reinterpret_cast<void*>(&Load), &code, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) != 0 &&
      object != nullptr && object->l_name != nullptr) {
    const std::filesystem::path library(object->l_name);
    if (library.is_absolute()) places.push_back(library.parent_path() / IDENTITY_MOLECULE_MODULE);
  }
  places.push_back(program.parent_path() / IDENTITY_MOLECULE_MODULE);
  places.push_back(program.parent_path() / IDENTITY_MOLECULE_MODULE_FROM_PROGRAM / IDENTITY_MOLECULE_MODULE);
  return places;
}

// An exception thrown through C code, as RDKit's one-time set-up is run by pthread_once, is unwound
// by libgcc_s, which glibc opens the first time it is needed: under a memory limit that opening can
// fail, and glibc then ends the process. A backtrace makes glibc open it now, once for the process.
void OpenUnwinder() {
  void* frame = nullptr;
  backtrace(&frame, 1);
}

LoadedModule Load() {
  OpenUnwinder();
  LoadedModule loaded;
  for (const std::filesystem::path& place : ModulePlaces()) {
    if (!std::filesystem::exists(place)) continue;
    // Never closed: its keyers may live until the program ends.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      loaded.failure = dlerror();
      continue;
    }
    void* entry = dlsym(module, kMoleculeKeyerEntry);
    void* toolkit = dlsym(module, kMoleculeToolkitEntry);
    if (entry != nullptr && toolkit != nullptr) {
      loaded.makeKeyer = reinterpret_cast<MoleculeKeyerMaker>(entry);
      loaded.toolkit = std::string("RDKit ") + reinterpret_cast<MoleculeToolkitNamer>(toolkit)();
      return loaded;
    }
    loaded.failure = place.string() + " is a module of another version";
  }
  return loaded;
}

const LoadedModule& Module() {
  static const LoadedModule module = Load();
  return module;
}

}  // namespace

bool MoleculesAvailable() { return Module().makeKeyer != nullptr; }

const std::string& MoleculeToolkit() { return Module().toolkit; }

WordedMessage NoFingerprintsMessage() { return "fingerprints need RDKit, and this build has no RDKit"; }

std::unique_ptr<MoleculeKeyer> MakeMoleculeKeyer(const MoleculeKeyKind& kind) {
  const LoadedModule& module = Module();
  if (module.makeKeyer == nullptr) {
    WordedMessage message = std::holds_alternative<CompoundIdentity>(kind)
                                ? NoMoleculesMessage(std::get<CompoundIdentity>(kind))
                                : NoFingerprintsMessage();
    if (!module.failure.empty()) message << " (its module does not load: " + module.failure + ")";
    throw UnreadableCompound(message);
  }
  return std::unique_ptr<MoleculeKeyer>(module.makeKeyer(kind));
}

}  // namespace identity
