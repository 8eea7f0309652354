#include "support/BinaryRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bs {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

BinaryRun::BinaryRun(std::filesystem::path binary, std::filesystem::path dir)
    : binary_(std::move(binary)), dir_(std::move(dir)) {
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

BinaryRun::~BinaryRun() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string BinaryRun::Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::filesystem::path BinaryRun::WriteScript(const std::string& text, const std::string& name) {
  std::filesystem::path file = dir_ / name;
  std::ofstream(file) << text;
  return file;
}

BinaryRun::Result BinaryRun::Start(const std::string& args, const std::string& env) const {
  const std::filesystem::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
  std::string command = "cd " + Quote(BILLSTACK_SOURCE_DIR) + " && " + env + " " +
                        Quote(binary_.string()) + " --data-dir " + Quote((dir_ / "data").string()) +
                        " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
  int status = std::system(command.c_str());
  Result run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

BinaryRun::Result BinaryRun::Script(const std::string& text) {
  return Start("--headless --script " + Quote(WriteScript(text).string()));
}

}  // namespace bs
