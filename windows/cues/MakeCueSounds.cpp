// The build's cue maker: writes every cue's WAV file into the folder it is given.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "windows/cues/CueSound.h"
#include "windows/cues/CueWaves.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return 2;
  }
  for (const velnor::TCueSound& sound : velnor::TCueSound::All()) {
    const std::string name = std::string(argv[1]) + "/" + sound.FileName();
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << velnor::WavFile(velnor::CueSamples(sound));
    if (!file.flush()) {
      std::perror(name.c_str());
      return 1;
    }
  }
  return 0;
}
