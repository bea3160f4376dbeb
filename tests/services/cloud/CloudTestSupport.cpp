/*
 * Builds a path from the process id and a counter, clears leftovers there without creating the
 * folder, and deletes it on destruction.
 */
#include "CloudTestSupport.h"

#include <unistd.h>

#include <atomic>

namespace cloud_test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path = (std::filesystem::temp_directory_path() /
            ("islands-cloud-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
               .string();
    std::filesystem::remove_all(path);
}

TempFolder::~TempFolder() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace cloud_test
