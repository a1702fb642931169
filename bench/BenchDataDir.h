/*
 * mkdtemp creates the folder under the system's temporary path and writes its unique name into the
 * pattern; the destructor deletes the whole tree, so declare it before whatever uses the folder.
 */
#pragma once
// A fresh data folder for one benchmark run, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class BenchDataDir {
 public:
  BenchDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skyguard-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~BenchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  BenchDataDir(const BenchDataDir&) = delete;
  BenchDataDir& operator=(const BenchDataDir&) = delete;
  std::filesystem::path path;
};
