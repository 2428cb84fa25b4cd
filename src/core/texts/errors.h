#pragma once
// Error texts about files and the system: what failed, and the operating system's
// reasons. Every text of the program lives under texts/, in UTF-8; the window turns
// them into QString with UiText (src/ui/text/qtext.h).

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvil::texts {

// The lines that follow an error's sentence.
inline constexpr char kErrorFileLine[] = "Файл: ";
inline constexpr char kErrorReasonLine[] = "Причина: ";

struct OsReasonText {
  int osError;
  std::string_view text;
};

inline constexpr OsReasonText kOsReasons[] = {
    {ENOSPC, "на диске нет места"},
    {EDQUOT, "превышена дисковая квота"},
    {EACCES, "нет прав доступа"},
    {EPERM, "нет прав доступа"},
    {EROFS, "файловая система доступна только для чтения"},
    {ENOENT, "нет такого файла или папки"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "это папка, а не файл"},
    {EIO, "ошибка ввода-вывода"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EFBIG, "файл слишком велик"},
    {ELOOP, "слишком много символических ссылок"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {ENOMEM, "не хватает памяти"},
    {EBUSY, "файл занят"},
    {ETXTBSY, "файл занят"},
    {EXDEV, "файл на другом устройстве"},
};

// An error number without a Russian reason of its own, with the system's words.
inline std::string OtherOsReason(int osError, std::string_view systemWords) {
  return "системная ошибка " + std::to_string(osError) + " (" + std::string(systemWords) + ")";
}

inline constexpr char kCannotRead[] = "Не удалось прочитать файл.";
inline constexpr char kCannotWrite[] = "Не удалось записать файл. Файл на диске не изменён.";
inline constexpr char kCannotCreate[] = "Не удалось создать файл.";
inline constexpr char kCannotSetModificationTime[] = "Не удалось установить дату изменения файла.";
inline constexpr char kNotRegularFile[] =
    "Это не обычный файл (канал, устройство или сокет), и программа его не читает. "
    "Выберите текстовый файл.";

inline std::string FileTooLarge(const std::string& sizeMb, const std::string& limitMb) {
  return "Файл слишком велик: " + sizeMb + " МБ, а программа читает такие файлы " + "размером не больше " +
         limitMb + " МБ. Разделите файл на части.";
}

inline constexpr char kSharedFileBusy[] =
    "Файл не записан: его уже несколько секунд записывает другая копия программы. "
    "Файл на диске не изменён; программа запишет его позже.";

inline std::string FileNameOutsideProgramFolder(const std::string& name) {
  return "Имя файла «" + name +
         "» ведёт за пределы папки программы, поэтому файл не будет ни прочитан, ни "
         "записан. Исправьте имя в каталоге словарей.";
}

}  // namespace tarvil::texts
