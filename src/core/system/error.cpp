#include "system/error.h"

#include <cerrno>
#include <cstring>

namespace tarvil {

Error::Error(std::string what, std::string path, int osError)
    : std::runtime_error(std::move(what)), path_(std::move(path)), osError_(osError) {}

std::string Error::reason() const { return osError_ ? OsReason(osError_) : std::string(); }

std::string Error::fullText() const {
  std::string text = what();
  if (!path_.empty()) text += "\nФайл: " + path_;
  if (osError_) text += "\nПричина: " + reason();
  return text;
}

std::string OsReason(int e) {
  switch (e) {
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена дисковая квота";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "файловая система доступна только для чтения";
    case ENOENT: return "нет такого файла или папки";
    case ENOTDIR: return "часть пути не является папкой";
    case EISDIR: return "это папка, а не файл";
    case EIO: return "ошибка ввода-вывода";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case EFBIG: return "файл слишком велик";
    case ELOOP: return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "не хватает памяти";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EXDEV: return "файл на другом устройстве";
    default: break;
  }
  return std::string("системная ошибка ") + std::to_string(e) + " (" + std::strerror(e) + ")";
}

}  // namespace tarvil
