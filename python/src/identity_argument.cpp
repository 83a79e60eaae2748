/*
 * Turns the name of a compound identity into its value, or raises a ValueError for one this build
 * cannot serve.
 */
#include "python/src/identity_argument.h"

#include <stdexcept>

#include "python/src/setting_arguments.h"

namespace identity::python {

CompoundIdentity IdentityNamed(const std::string& name) {
  const auto identity = CompoundIdentityNamed(name);
  if (!identity)
    throw std::invalid_argument("compound_identity is " + NameList(kCompoundIdentityNames) + ", not \"" + name + "\"");
  // Text needs no molecule support, so it works in every build.
  if (*identity != CompoundIdentity::Text && !MoleculesAvailable())
    throw std::invalid_argument(NoMoleculesMessage(*identity).Text(PythonSettingWords));
  return *identity;
}

}  // namespace identity::python
