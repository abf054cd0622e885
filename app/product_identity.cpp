/*
 * Builds the identity afresh on each call, taking the version from the MARULO_VERSION macro.
 */
#include "app/product_identity.hpp"

namespace marulo {

engine::ProductIdentity Product() {
  engine::ProductIdentity product;
  product.name = "Marulo";
  product.version = MARULO_VERSION;
  product.userAgent = "Marulo";
  product.dataFolderName = "marulo";
  product.dataFolderVariable = "MARULO_DATA_DIR";
  return product;
}

}  // namespace marulo
