// schema_gen: turns the schema of one record package into C++.
//
//   schema_gen <output folder> <package>.schema [<imported package>.schema ...]
//
// Writes <output folder>/<package>.h and <package>.cpp. The imported schemas
// are every package the package imports, directly or through another
// import. Exit status 0 on success; 1 with a message on standard error when a
// schema is wrong or a file cannot be written (the outputs are then left as
// they were).

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/schema_gen/code_writer.h"
#include "tools/schema_gen/schema_parser.h"
#include "tools/schema_gen/schema_resolver.h"

namespace {

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind(".schema");
  return dot != std::string::npos && dot + 7 == name.size() ? name.substr(0, dot) : "";
}

// Writes `text` to `path` through a temporary file in the same folder.
bool WriteFile(const std::string& path, const std::string& text) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "schema_gen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: schema_gen <output folder> <package>.schema [<imported>.schema ...]");
  const std::string out_dir = argv[1];
  std::vector<schema_gen::Schema> schemas(static_cast<size_t>(argc - 2));
  for (int i = 2; i < argc; ++i) {
    std::string error;
    schema_gen::Schema& schema = schemas[static_cast<size_t>(i - 2)];
    if (!schema_gen::ParseSchemaFile(argv[i], &schema, &error)) return Fail(error);
    if (BaseName(argv[i]) != schema.package) {
      return Fail(std::string(argv[i]) + ": the file must be named " + schema.package + ".schema");
    }
  }
  schema_gen::ResolvedPackage package;
  std::string error;
  if (!schema_gen::ResolvePackage(schemas[0], schemas, &package, &error)) return Fail(error);
  const std::string stem = out_dir + "/" + schemas[0].package;
  if (!WriteFile(stem + ".h", schema_gen::WriteHeader(package)) ||
      !WriteFile(stem + ".cpp", schema_gen::WriteSource(package))) {
    return Fail("cannot write " + stem + ".h / .cpp");
  }
  return 0;
}
