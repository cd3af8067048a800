(defvar *cleanups* 0)

(defun leave-early (i)
  (block leave
    (unwind-protect (return-from leave i) (setf *cleanups* (+ *cleanups* 1)))))

(defun recover (i)
  (block leave
    (handler-bind ((error (lambda (c) (declare (ignore c)) (return-from leave i))))
      (error "Failed at ~d" i))))

(defun work ()
  (setf *cleanups* 0)
  (labels ((count-up (i sum)
             (if (< i 500) (count-up (+ i 1) (+ sum (+ (leave-early i) (recover i)))) (+ sum *cleanups*))))
    (count-up 0 0)))
