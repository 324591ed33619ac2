// PictureLoader: reads and decodes pictures (PNG, JPEG, BMP) into pixels on a worker thread of
// its own, so no picture file is read or decoded on the thread that draws. The owner says which
// pictures it wants, most wanted first; the worker takes them in that order, and a picture no
// longer wanted before the worker reaches it is never read. Finished pictures (or the reason
// one could not be read) wait until the owner takes them.
// Not for: textures (the graphics layer uploads the pixels) or movies.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImageDecoder.h"

struct LoadedPicture {
  std::string sPath;  // as it was asked for
  bool bOk = false;
  std::string sError;  // why not, when !bOk
  DecodedImage image;
};

class PictureLoader {
 public:
  // Starts the worker; it sleeps until there is something to read.
  PictureLoader();
  // Stops the worker after the picture it is reading; what was not read is dropped.
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // The pictures wanted now, most wanted first; replaces what was wanted before (a picture
  // being read goes on being read).
  void SetWanted(std::vector<std::string> sPaths);
  // Moves the pictures finished since the last call into done (appended), oldest first.
  void TakeFinished(std::vector<LoadedPicture>& done);
  // Whether nothing is wanted, being read or waiting to be taken.
  bool IsIdle();
  // Blocks until IsIdle (for tests and benchmarks that wait for the worker).
  void WaitUntilIdle();

  // Reads and decodes one picture file on the calling thread: the worker's own step.
  static LoadedPicture LoadNow(const std::string& sPath);

 private:
  void Run();

  std::mutex m_Mutex;
  std::condition_variable m_Wake, m_Idle;
  std::deque<std::string> m_Wanted;
  std::vector<LoadedPicture> m_Finished;
  bool m_bBusy = false, m_bStop = false;
  std::thread m_Worker;
};
