(defvar *numbers* (loop for i below 1000 collect (mod (* i 7919) 10007)))
(defvar *vec* (coerce *numbers* 'vector))

;; `sort` takes its argument apart, where the others leave it as it was.
(defun work ()
  (+ (nth 500 (sort (copy-list *numbers*) #'<))
     (aref (sort (copy-seq *vec*) (lambda (a b) (> a b))) 100)))
