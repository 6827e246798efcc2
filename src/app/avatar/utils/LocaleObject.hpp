#pragma once
// The avatar editor's note texts: one table for the whole run, reached through getInstance().
#include <string>

class LocaleObject {
 public:
  static const LocaleObject& getInstance() {
    static const LocaleObject instance;
    return instance;
  }
  LocaleObject(const LocaleObject&) = delete;
  LocaleObject& operator=(const LocaleObject&) = delete;

  // Shown in normal use.
  const std::string config_success = "配置文件成功!";
  const std::string please_select_region = "请选择合适区域后点击'保存'按钮";
  const std::string browse_file_cancel = "取消选择文件！";
  const std::string inefficacy_save = "请先上传图片!";
  const std::string upload_uploading = "图片上传中,请稍候...";
  const std::string face_save_success = "头像保存成功!";
  const std::string upload_network_error = "上传失败,请检查您的网络";
  // A picture that would not decode, and a save the service refused.
  const std::string uploaded_invalid_type = "上传的文件不是图片!";
  const std::string upload_type_error = "文件格式错误，请选择JPG、GIF或PNG图片";
  const std::string face_save_fail = "头像保存失败";
  // Of paths that no control of this editor starts.
  const std::string config_fail = "配置文件失败!";
  const std::string camera_not_exist = "摄像头设备不可用!";
  const std::string camera_muted = "无法连接到活动摄像头!";
  const std::string upload_progress = "文件已上传";
  const std::string upload_ioerror = "文件上传过程中出现I/O错误!";
  const std::string upload_httperror = "文件上传过程中出现HTTP错误!";
  const std::string upload_securityerror = "文件上传过程中出现安全错误!";
  const std::string callback_uploaded_ioerror = "调用已上传图片过程中发生错误!";
  // Labels and notes nothing shows.
  const std::string note_right_move = "移动";
  const std::string note_right_zoom = "缩放";
  const std::string note_right_face = "头像预览";
  const std::string note_right_text = "请选择合适的区域";
  const std::string tab_camera = "使用摄像头";
  const std::string tab_upload = "上传图片";
  const std::string button_browse = "选择图片";
  const std::string button_reset = "重置";
  const std::string button_submit = "确定";
  const std::string button_save = "保存头像";
  const std::string button_return = "返回编辑";
  const std::string button_camera_screen = "拍照";
  const std::string upload_type_label = "图片文件";
  const std::string note_main = "请从电脑中选择一张图片作为头像";
  const std::string preview_note = "头像已编辑好，将生成三种尺寸的图片";
  const std::string face_saving = "头像保存中，请稍候...";
  const std::string face_save_ioerror = "保存头像时发生I/O错误";
  const std::string face_save_error = "保存头像时发生网络错误，请重试";
  const std::string upload_volume_1M = "请选择小于1M的图片";

 private:
  LocaleObject() = default;
};
