/*
 * Runs one worker thread that turns wanted paths into decoded pictures. SetWanted fills the queue
 * and wakes the worker, Run pops a path, calls LoadNow and appends the result, and TakeFinished
 * hands the results to the owner. One mutex guards the queue, the results and the two flags; it is
 * released while a file is read, so the owner never waits for the disk.
 */
#include "platform/PictureLoader.h"

#include <cerrno>

#include "platform/FileReading.h"

// The thread starts here and relies on m_Worker being declared last: the mutex, conditions and
// queues that Run uses are then already built.
PictureLoader::PictureLoader() : m_Worker([this] { Run(); }) {}

PictureLoader::~PictureLoader() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bStop = true;
  }
  m_Wake.notify_all();
  // Joined after the lock is gone, since Run needs the mutex to see the stop flag.
  m_Worker.join();
}

void PictureLoader::SetWanted(std::vector<std::string> sPaths) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Wanted.assign(std::make_move_iterator(sPaths.begin()), std::make_move_iterator(sPaths.end()));
  }
  m_Wake.notify_one();
}

void PictureLoader::TakeFinished(std::vector<LoadedPicture>& done) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (LoadedPicture& picture : m_Finished) done.push_back(std::move(picture));
  m_Finished.clear();
  if (m_Wanted.empty() && !m_bBusy) m_Idle.notify_all();
}

bool PictureLoader::IsIdle() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Wanted.empty() && !m_bBusy && m_Finished.empty();
}

void PictureLoader::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Idle.wait(lock, [this] { return m_Wanted.empty() && !m_bBusy; });
}

LoadedPicture PictureLoader::LoadNow(const std::string& sPath) {
  LoadedPicture picture;
  picture.sPath = sPath;
  std::string data;
  if (!ReadWholeFile(sPath, data, kMaxImageFileBytes)) {
    picture.sError = errno == EFBIG ? "file too large" : DescribeFileError(errno);
    return picture;
  }
  picture.bOk = DecodeImage(reinterpret_cast<const uint8_t*>(data.data()), data.size(), picture.image,
                            picture.sError);
  if (!picture.bOk && picture.sError.empty()) picture.sError = "the picture cannot be decoded";
  return picture;
}

void PictureLoader::Run() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [this] { return m_bStop || !m_Wanted.empty(); });
    if (m_bStop) return;
    const std::string sPath = std::move(m_Wanted.front());
    m_Wanted.pop_front();
    m_bBusy = true;
    lock.unlock();
    LoadedPicture picture = LoadNow(sPath);
    lock.lock();
    m_bBusy = false;
    m_Finished.push_back(std::move(picture));
    if (m_Wanted.empty()) m_Idle.notify_all();
  }
}
